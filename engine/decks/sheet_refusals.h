#pragma once
// What a sheet reader refuses before it reads: the old binary Excel format and encrypted sheets,
// which both come as an OLE compound file, and OpenDocument's encrypted packages.
#include "decks/zip_archive.h"

#include <string_view>

namespace marbelin::decks {

// Whether bytes are an OLE compound file (D0 CF 11 E0 A1 B1 1A E1).
bool isOleFile(std::string_view bytes);
// Raises the message to save the sheet as .ods, .xlsx or .csv: for an encrypted workbook (an
// OLE file holding an EncryptedPackage stream), or else for an .xls.
[[noreturn]] void refuseOleSheet(std::string_view bytes);
// Raises the same message for an OpenDocument package whose manifest says it is encrypted.
void refuseEncryptedOdf(const ZipArchive& zip);

} // namespace marbelin::decks
