// Office Open XML workbooks. The package's relationships lead from the root to the workbook,
// from the workbook's first <sheet> to its part and to the shared strings; a writer may put the
// parts anywhere, and the default places are tried only where a package names none. Elements
// are matched by their local name: writers differ in the namespaces (transitional or strict)
// and in prefixes (some write <x:row>).
//
// A cell's text: a shared string (its rich-text runs joined, phonetic guides left out), an
// inline string, or the value the cell stores (a number as written in the file, TRUE or FALSE,
// an error such as #N/A, a formula's last text). The _xHHHH_ escapes of the format are decoded.
#include "decks/ascii_case.h"
#include "decks/sheet_reader.h"
#include "decks/sheet_refusals.h"
#include "decks/unicode_text.h"
#include "decks/xml_stream.h"
#include "decks/zip_archive.h"

#include <charconv>
#include <string>
#include <vector>

namespace marbelin::decks {

namespace {

// Decodes _xHHHH_ (a character the format could not write as it is) into UTF-8, in place.
void decodeEscapes(CollectedText& t) {
    // The text only ever shrinks here: seven bytes become at most three, and a CR is dropped or
    // replaced. So a text cut to kLongestField stays within it, and tooLong keeps its value.
    std::string& s = t.text;
    if (s.find("_x") == s.npos)
        return;
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned code = 0;
        // The length test comes first, so that s[i + 6] is in range. In "_x0041_" the digits stand
        // at i + 2 to i + 5, and 0x41 gives "A".
        if (s[i] == '_' && i + 7 <= s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
            const auto [p, error] = std::from_chars(s.data() + i + 2, s.data() + i + 6, code, 16);
            // from_chars stops quietly at the first byte that is no hex digit. Without the test on
            // p, "_x41zz_" would decode as 0x41; with it, the text stays as written.
            if (error == std::errc() && p == s.data() + i + 6) {
                if (code < 0xD800 || code > 0xDFFF)
                    appendUtf8(code, out);
                else
                    out.append(s, i, 7); // half a surrogate pair: no character of its own
                // Going on behind the closing underscore means decoded output is not read again:
                // "_x005F_x000D_" becomes the literal text "_x000D_", not a CR.
                i += 7;
                continue;
            }
        }
        out += s[i++];
    }
    s = std::move(out);
    // A CR written as _x000D_ before a line end is one line break.
    std::string lines;
    // "a\r\nb" loses its CR and keeps the LF, while a CR standing alone, or last in the text,
    // turns into an LF.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != '\r')
            lines += s[i];
        else if (i + 1 >= s.size() || s[i + 1] != '\n')
            lines += '\n';
    s = std::move(lines);
}

struct Relationship {
    std::string id, type, target;
};

// A .rels part: the relationships of one part to others.
class Relationships : public XmlStream {
  public:
    Relationships() : XmlStream(false) {}
    std::vector<Relationship> all;

  private:
    void start(const XmlName& name, const std::vector<XmlAttribute>& attributes) override {
        if (name.local != "Relationship")
            return;
        Relationship r;
        if (const XmlAttribute* a = findLocal(attributes, "Id"))
            r.id = a->value;
        if (const XmlAttribute* a = findLocal(attributes, "Type"))
            r.type = a->value;
        if (const XmlAttribute* a = findLocal(attributes, "Target"))
            r.target = a->value;
        // An element lacking an attribute is kept with that field empty; an empty type then
        // matches none of the endings readXlsx looks for.
        all.push_back(std::move(r));
    }
    void end(const XmlName&) override {}
    void text(std::string_view) override {}
};

// The workbook part: the relationship id of its first sheet.
class Workbook : public XmlStream {
  public:
    Workbook() : XmlStream(false) {}
    std::string firstSheet;
    // Kept apart from firstSheet because a sheet may carry no usable id: readXlsx then tries the
    // default place, and refuses the workbook only when no sheet was seen at all.
    bool sawSheet = false;

  private:
    void start(const XmlName& name, const std::vector<XmlAttribute>& attributes) override {
        if (sawSheet || name.local != "sheet")
            return;
        sawSheet = true;
        // The namespace is tested as well as the name, so that a plain "id" of no namespace is not
        // mistaken for the relationship's. Looking for "relationships" within it covers both the
        // transitional and the strict namespace.
        for (const XmlAttribute& a : attributes)
            if (a.name.local == "id" && a.name.space.find("relationships") != a.name.space.npos)
                firstSheet = a.value;
    }
    void end(const XmlName&) override {}
    void text(std::string_view) override {}
};

// The shared strings, each the text of its <t> elements, outside phonetic guides.
class SharedStrings : public XmlStream {
  public:
    SharedStrings() : XmlStream(false) {}
    std::vector<CollectedText> strings;

  private:
    void start(const XmlName& name, const std::vector<XmlAttribute>&) override {
        // A cell names its string by position in this vector, so an <si> without text must still
        // add an entry, or the later indexes would shift.
        if (name.local == "si" && !inItem_) {
            inItem_ = true;
            itemDepth_ = depth();
            strings.emplace_back();
        } else if (inItem_ && (name.local == "rPh" || name.local == "phoneticPr") && !skip_) {
            // Holds the depth of the phonetic element until that same element ends. Zero can mean
            // "not skipping" because the root element already has depth 1.
            skip_ = depth();
        } else if (inItem_ && !skip_ && name.local == "t") {
            inText_ = true;
        }
    }
    void end(const XmlName& name) override {
        if (skip_ && depth() == skip_)
            skip_ = 0;
        else if (name.local == "t")
            inText_ = false;
        else if (inItem_ && depth() == itemDepth_) {
            inItem_ = false;
            // Decoded only once the whole item is joined, as an escape may be spread over several
            // runs or several calls of text().
            decodeEscapes(strings.back());
        }
    }
    void text(std::string_view s) override {
        if (inItem_ && inText_ && !skip_)
            strings.back().append(s);
    }
    bool inItem_ = false, inText_ = false;
    int itemDepth_ = 0, skip_ = 0;
};

// "B12" → column 1 (0-based) and row 12; either part may be missing.
struct CellReference {
    std::size_t column = 0, row = 0;
    bool hasColumn = false, hasRow = false;
};

// Letters count in base 26 with A as 1, and the final decrement makes the column 0-based: "AA7"
// gives 1, then 1 * 26 + 1 = 27, so column 26 and row 7.
CellReference reference(std::string_view r) {
    CellReference ref;
    std::size_t i = 0;
    for (; i < r.size() && isAsciiLetter(r[i]); ++i) {
        // Past this bound further letters no longer change the column, so an endless run of them
        // cannot wrap round to a small column that would be read.
        if (ref.column < (std::size_t{1} << 40))
            ref.column = ref.column * 26 + static_cast<std::size_t>(asciiLower(r[i]) - 'a' + 1);
        ref.hasColumn = true;
    }
    if (ref.hasColumn)
        --ref.column;
    std::size_t row = 0;
    const auto [p, error] = std::from_chars(r.data() + i, r.data() + r.size(), row);
    // Rows count from 1, so a written 0 is treated as no row at all.
    if (error == std::errc() && row > 0) {
        // Every row beyond the limit becomes the limit plus one, which is enough for endRow() to
        // refuse it and keeps the arithmetic in startRow() far from overflow.
        ref.row = std::min(row, kMostSheetRows + 1);
        ref.hasRow = true;
    } else if (error == std::errc::result_out_of_range) {
        ref.row = kMostSheetRows + 1;
        ref.hasRow = true;
    }
    return ref;
}

// Follows sheetData, row, c and then v or is, each flag opening the next level, and ignores
// elements met elsewhere. Only the current row is held: endCell() fills its two fields and
// endRow() hands them to the sink. The shared strings and the sink are held by reference and must
// outlive the parse.
class Worksheet : public XmlStream {
  public:
    Worksheet(const std::vector<CollectedText>& shared, EntrySink& sink)
        : XmlStream(false), shared_(shared), sink_(sink) {}

  private:
    void start(const XmlName& name, const std::vector<XmlAttribute>& attributes) override {
        if (!inData_) {
            if (name.local == "sheetData")
                inData_ = true;
            return;
        }
        if (!inRow_) {
            if (name.local == "row")
                startRow(attributes);
            return;
        }
        if (!inCell_) {
            if (name.local == "c")
                startCell(attributes);
            return;
        }
        // Cells beyond the second column are followed to their end but collect nothing.
        if (!reading_)
            return;
        if (name.local == "v")
            collect_ = &value_;
        else if (name.local == "is")
            inInline_ = true;
        else if (inInline_ && name.local == "rPh")
            skip_ = depth();
        else if (inInline_ && !skip_ && name.local == "t")
            collect_ = &inline_;
    }

    void end(const XmlName& name) override {
        // Inside a phonetic guide each end is swallowed, its </t> included, until the guide itself
        // closes.
        if (skip_) {
            if (depth() == skip_)
                skip_ = 0;
            return;
        }
        // The depth test makes sure that only the end of the very element that opened the cell
        // closes it, not a nested one of the same name.
        if (inCell_ && name.local == "c" && depth() == cellDepth_)
            return endCell();
        if (inRow_ && name.local == "row" && depth() == rowDepth_)
            return endRow();
        if (name.local == "v" || name.local == "t")
            collect_ = nullptr;
        else if (name.local == "is")
            inInline_ = false;
        else if (name.local == "sheetData")
            inData_ = false;
    }

    void text(std::string_view s) override {
        if (collect_ && !skip_)
            collect_->append(s);
    }

    void startRow(const std::vector<XmlAttribute>& attributes) {
        inRow_ = true;
        rowDepth_ = depth();
        // A row without a number follows the one before it.
        std::size_t row = row_ + 1;
        if (const XmlAttribute* r = findLocal(attributes, "r")) {
            const CellReference ref = reference(r->value);
            if (ref.hasRow && !ref.hasColumn)
                row = ref.row;
        }
        // Row numbers never run backwards: after row 5, a row marked 3 counts as row 6. They stop
        // at the limit plus one.
        row_ = std::min(std::max(row, row_ + 1), kMostSheetRows + 1);
        nextColumn_ = 0;
        // Cleared for each row, since a sheet may leave out empty cells and the previous row's
        // text would otherwise show through.
        fields_[0].clear();
        fields_[1].clear();
    }

    void endRow() {
        inRow_ = false;
        // This comes before the limit is tested, so that empty rows far down the sheet do not get
        // the file refused.
        if (fields_[0].text.empty() && fields_[1].text.empty())
            return;
        if (row_ > kMostSheetRows)
            throw DeckFormatError(0, N_("the sheet has more than %1 rows"),
                                  {std::to_string(kMostSheetRows)});
        DeckEntry entry;
        entry.question = fields_[0].text;
        entry.answer = fields_[1].text;
        entry.tooLong = fields_[0].tooLong || fields_[1].tooLong;
        entry.line = row_;
        sink_.entry(entry);
    }

    void startCell(const std::vector<XmlAttribute>& attributes) {
        inCell_ = true;
        cellDepth_ = depth();
        // A cell without a reference stands right after the previous one. The row part of a
        // reference is not used.
        column_ = nextColumn_;
        if (const XmlAttribute* r = findLocal(attributes, "r")) {
            const CellReference ref = reference(r->value);
            if (ref.hasColumn)
                column_ = ref.column;
        }
        nextColumn_ = column_ + 1;
        type_.clear();
        // The longest type compared in endCell() has nine characters, so the cut changes no
        // comparison and only bounds what is kept.
        if (const XmlAttribute* t = findLocal(attributes, "t"))
            type_ = t->value.substr(0, 16);
        // Column 0 is the question and column 1 the answer. This test also keeps the index into
        // fields_ in range in endCell().
        reading_ = column_ < 2;
        value_.clear();
        inline_.clear();
        inInline_ = false;
        collect_ = nullptr;
    }

    void endCell() {
        inCell_ = false;
        collect_ = nullptr;
        if (!reading_)
            return;
        reading_ = false;
        CollectedText& field = fields_[column_];
        if (type_ == "s" && value_.text.empty()) {
            field.clear(); // a styled cell of no value
        } else if (type_ == "s") {
            std::size_t index = 0;
            const std::string& v = value_.text;
            const auto [p, error] = std::from_chars(v.data(), v.data() + v.size(), index);
            // Index 0 is the first <si>. Without a shared strings part the list is empty, so that
            // any index is refused here.
            if (error != std::errc() || index >= shared_.size())
                throw DeckFormatError(0, N_("the sheet names a shared text that its workbook "
                                            "does not hold"));
            // Already decoded by SharedStrings; decoding it again would turn a literal "_x000D_"
            // into a line break. The copy brings its tooLong mark along.
            field = shared_[index];
        } else if (type_ == "inlineStr") {
            decodeEscapes(inline_);
            field = inline_;
        } else if (type_ == "b") {
            field.clear();
            field.append(value_.text == "1" ? "TRUE" : value_.text == "0" ? "FALSE" : value_.text);
        } else {
            // Numbers and errors are taken as stored. Styles are not read, so a date kept as a
            // number arrives as that number.
            if (type_ == "str")
                decodeEscapes(value_);
            field = value_;
        }
    }

    const std::vector<CollectedText>& shared_;
    EntrySink& sink_;
    bool inData_ = false, inRow_ = false, inCell_ = false, reading_ = false, inInline_ = false;
    int rowDepth_ = 0, cellDepth_ = 0, skip_ = 0;
    std::size_t row_ = 0, column_ = 0, nextColumn_ = 0;
    std::string type_;
    CollectedText value_, inline_;
    // Where text() puts its characters: value_, inline_, or nowhere when null, as for a formula's
    // source or the blanks between elements.
    CollectedText* collect_ = nullptr;
    CollectedText fields_[2];
};

// The slash stays on the result, so that a name can be appended directly: "xl/workbook.xml" gives
// "xl/", and a part at the root gives an empty string.
std::string folderOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == part.npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship's target as a part name: absolute ("/xl/...") or relative to the folder of
// the part that names it, with its "." and ".." steps taken.
std::string resolve(std::string_view folder, std::string_view target) {
    // From "xl/", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and
    // "../data/s.xml" gives "data/s.xml".
    std::string joined = target.starts_with('/') ? std::string(target.substr(1))
                                                 : std::string(folder) + std::string(target);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == joined.npos)
            end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root is ignored, so the name cannot climb above the archive.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::vector<Relationship> relationshipsOf(const ZipArchive& zip, std::string_view part) {
    const std::string folder = folderOf(part);
    // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels", and the empty part, the package
    // itself, to "_rels/.rels".
    const std::string rels = folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
    // No relationships is not an error here: the callers fall back on the default places.
    if (!zip.has(rels))
        return {};
    Relationships parsed;
    parsed.parse(zip.read(rels, kLargestSheetPart));
    return std::move(parsed.all);
}

// Relationship types are compared by their ending, because transitional and strict files begin
// them differently.
bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

[[noreturn]] void notAWorkbook(std::string part) {
    // TRANSLATORS: %1 a part of the file, such as xl/workbook.xml.
    throw DeckFormatError(0, N_("not an Excel workbook: the ZIP archive holds no %1"),
                          {std::move(part)});
}

} // namespace

void readXlsx(std::string_view bytes, EntrySink& sink) {
    // Tested before the archive is opened, as ZipArchive could only report that an OLE file is no
    // ZIP archive.
    if (isOleFile(bytes))
        refuseOleSheet(bytes);
    const ZipArchive zip(bytes);

    std::string workbook = "xl/workbook.xml";
    for (const Relationship& r : relationshipsOf(zip, ""))
        if (endsWith(r.type, "/officeDocument")) {
            workbook = resolve("", r.target);
            break;
        }
    if (!zip.has(workbook))
        notAWorkbook(workbook);
    Workbook book;
    book.parse(zip.read(workbook, kLargestSheetPart));

    const std::string folder = folderOf(workbook);
    std::string sheet, strings;
    for (const Relationship& r : relationshipsOf(zip, workbook)) {
        if (book.sawSheet && r.id == book.firstSheet && endsWith(r.type, "/worksheet"))
            sheet = resolve(folder, r.target);
        else if (endsWith(r.type, "/sharedStrings") && strings.empty())
            strings = resolve(folder, r.target);
    }
    if (!book.sawSheet)
        throw DeckFormatError(0, N_("the workbook holds no sheet"));
    if (sheet.empty())
        sheet = folder + "worksheets/sheet1.xml";
    // A workbook may do without shared strings, so their absence is no error in itself; only a
    // cell that refers to one fails later.
    if (strings.empty() && zip.has(folder + "sharedStrings.xml"))
        strings = folder + "sharedStrings.xml";
    if (!zip.has(sheet))
        notAWorkbook(sheet);

    // Must be parsed in full before the worksheet, whose cells look their strings up as they end.
    SharedStrings shared;
    if (!strings.empty() && zip.has(strings))
        shared.parse(zip.read(strings, kLargestSheetPart));
    // Rows reach the sink while the sheet is being parsed, so an error further down is thrown
    // after earlier entries have been delivered.
    Worksheet(shared.strings, sink).parse(zip.read(sheet, kLargestSheetPart));
}

// Hands over the bytes without the isOleFile() test that readXlsx makes first.
void refuseXls(std::string_view bytes) {
    refuseOleSheet(bytes);
}

} // namespace marbelin::decks
