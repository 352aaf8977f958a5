#include "decks/sheet_refusals.h"

namespace marbelin::decks {

namespace {

// OLE directory entries name their streams in UTF-16LE.
bool holdsUtf16Name(std::string_view bytes, std::string_view ascii) {
    std::string wide;
    for (char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return bytes.find(wide) != bytes.npos;
}

[[noreturn]] void refuseEncrypted() {
    throw DeckFormatError(0, N_("the sheet is encrypted: open it in its program and save it "
                                "without a password as .ods, .xlsx or .csv"));
}

} // namespace

bool isOleFile(std::string_view bytes) {
    return bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

void refuseOleSheet(std::string_view bytes) {
    if (isOleFile(bytes) && holdsUtf16Name(bytes, "EncryptedPackage"))
        refuseEncrypted();
    throw DeckFormatError(0, N_("an Excel 97-2003 sheet (.xls), which is not read: open it in its "
                                "program and save it as .ods, .xlsx or .csv"));
}

void refuseEncryptedOdf(const ZipArchive& zip) {
    constexpr std::string_view kManifest = "META-INF/manifest.xml";
    if (!zip.has(kManifest))
        return;
    // The manifest lists each part; an encrypted one carries its key's derivation. It is short
    // even for a large sheet.
    const std::string manifest = zip.read(kManifest, 16 << 20);
    if (manifest.find("encryption-data") != manifest.npos)
        refuseEncrypted();
}

} // namespace marbelin::decks
