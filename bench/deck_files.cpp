/*
 * Builds one deck in memory in a single loop and writes it out in several formats, so that entry i
 * carries the same question and answer in each and the timings compare like with like. The
 * constructor does all the work: it makes the folder, fills the strings, writes the files and runs
 * a Python script for the package. The destructor deletes them again. Readers reach the finished
 * object through a file-level pointer that setDeckFiles must fill first.
 */
#include "deck_files.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace marbelin::bench {

std::string answerOf(std::uint64_t& seed) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    std::uint64_t bits = seed >> 16;
    // The remainder is 0 to 4, hence 6 to 10 letters.
    const int length = 6 + static_cast<int>(bits % 5);
    std::string answer;
    for (int k = 0; k < length; ++k) {
        // The remainder is multiplied back in, so the value does not simply shrink with each
        // division. From bits = 27: 27 / 26 = 1, plus 1 * 2654435769, gives 2654435770, whose
        // remainder by 26 is 12, the letter m.
        bits = bits / 26 + (bits % 26) * 0x9E3779B9u;
        answer += static_cast<char>('a' + bits % 26);
    }
    return answer;
}

void writeFile(const std::string& path, const std::string& text) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // Output is buffered, so a full disk may show only at fclose; its result counts as well.
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
        std::fclose(out) != 0)
        throw std::runtime_error("cannot write " + path);
}

namespace {

// Not owned: the object set here must outlive every call of deckFiles(), which dereferences it
// unchecked.
const DeckFiles* current = nullptr;

} // namespace

DeckFiles::DeckFiles(std::size_t entries) : entries_(entries) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/marbelin-decks-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a folder for the decks in " + tmpl);
    // Taken only now, because mkdtemp replaces the X characters in place.
    dir_ = tmpl;
    kvtml_ = dir_ + "/deck.kvtml";
    csv_ = dir_ + "/deck.csv";
    quiz_ = dir_ + "/deck.txt";
    anki_ = dir_ + "/deck.apkg";
    ankiCsv_ = dir_ + "/anki.csv";

    // KVTML as vocabulary trainers write it: an entry of two translations over several lines.
    std::string kvtml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
                        "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
                        "<kvtml version=\"2.0\">\n"
                        " <information><title>Generated deck</title></information>\n"
                        " <identifiers>\n"
                        "  <identifier id=\"0\"><name>Question</name></identifier>\n"
                        "  <identifier id=\"1\"><name>Answer</name></identifier>\n"
                        " </identifiers>\n"
                        " <entries>\n";
    std::string csv, quiz, ankiCsv;
    // The package's notes, as the writer's description: question and answer need no escaping.
    std::string notes = "{\"schema\":\"anki21b\",\"notetypes\":[{\"id\":1,\"name\":\"Basic\","
                        "\"cloze\":false,\"fields\":[\"Front\",\"Back\"],"
                        "\"templates\":[\"{{Front}}\"]}],\"notes\":[";
    // A fixed start value gives the same answers on every run.
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    char question[64];
    for (std::size_t i = 1; i <= entries; ++i) {
        // Padding to seven digits keeps all questions equally long, up to entry 1000000.
        std::snprintf(question, sizeof question, "Which word means entry %07zu?", i);
        const std::string answer = answerOf(seed);
        kvtml +=
            "  <entry id=\"" + std::to_string(i) + "\">\n   <translation id=\"0\">\n    <text>";
        kvtml += question;
        kvtml += "</text>\n   </translation>\n   <translation id=\"1\">\n    <text>" + answer +
                 "</text>\n   </translation>\n  </entry>\n";
        csv += question;
        csv += "," + answer + "\n";
        quiz += answer + ":" + question + "\n";
        if (i <= kAnkiNotes) {
            ankiCsv += question;
            ankiCsv += "," + answer + "\n";
            notes += std::string(i > 1 ? "," : "") + "{\"type\":1,\"fields\":[\"" + question +
                     "\",\"" + answer + "\"]}";
        }
    }
    notes += "]}";
    kvtml += " </entries>\n</kvtml>\n";
    writeFile(kvtml_, kvtml);
    writeFile(csv_, csv);
    writeFile(quiz_, quiz);
    writeFile(ankiCsv_, ankiCsv);
    const std::string description = dir_ + "/anki.json";
    writeFile(description, notes);
    const std::string command =
        std::string("python3 ") + MAKE_ANKI_PACKAGE + " " + description + " " + anki_;
    // Waits for the script to end, so its input can be deleted straight after, whatever the
    // status.
    const int status = std::system(command.c_str());
    std::remove(description.c_str());
    if (status != 0)
        throw std::runtime_error("cannot write the Anki package: " + command);
}

DeckFiles::~DeckFiles() {
    // rmdir removes only an empty folder, so any file added to the constructor must be listed here
    // too.
    for (const std::string* path : {&kvtml_, &csv_, &quiz_, &anki_, &ankiCsv_})
        std::remove(path->c_str());
    ::rmdir(dir_.c_str());
}

std::size_t DeckFiles::bytes(const std::string& path) const {
    struct stat st {};
    // A file that cannot be examined counts as 0 bytes, just like an empty one.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

const DeckFiles& deckFiles() {
    return *current;
}

void setDeckFiles(const DeckFiles* files) {
    current = files;
}

} // namespace marbelin::bench
