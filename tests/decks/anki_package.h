/*
 * Turns note types and notes into the bytes of a package. package() writes them as JSON into a
 * scratch directory, runs the script named by the macro MAKE_ANKI_PACKAGE, which the build must
 * define as a string literal, and reads the result back before the directory is removed.
 */
#pragma once
// Anki packages for the tests, written by make_anki_package.py (Python's sqlite3 and the zstd
// tool, in Anki's published table layouts) from note types and notes given here.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

namespace marbelin::decks::test {

namespace fs = std::filesystem;

// A file that is empty or cannot be opened gives an empty string, with no error.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A JSON string of text.
inline std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

inline std::string list(const std::vector<std::string>& items) {
    // The length tells whether an item came before: past the opening bracket a comma is due, even
    // after an empty item, which adds its two quotes. No items give [].
    std::string out = "[";
    for (const std::string& item : items)
        out += (out.size() > 1 ? "," : "") + jsonString(item);
    return out + "]";
}

struct NoteType {
    int id;
    bool cloze;
    std::vector<std::string> fields;
    std::vector<std::string> templates;
};

// The type is the id of a NoteType, not its place in the list, and it is not checked here, so a
// test can name a type that does not exist.
struct Note {
    int type;
    std::vector<std::string> fields;
};

class Scratch {
  public:
    Scratch() {
        // An array and not a pointer to the literal, because mkdtemp writes the final name over
        // the X's.
        char name[] = "/tmp/marbelin-anki-XXXXXX";
        dir_ = mkdtemp(name);
    }
    ~Scratch() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
};

// The package the Python writer makes of these note types and notes.
inline std::string package(const std::string& schema, const std::vector<NoteType>& types,
                           const std::vector<Note>& notes, const std::string& extra = "") {
    Scratch scratch;
    std::string json = "{\"schema\":" + jsonString(schema) + ",\"notetypes\":[";
    for (std::size_t i = 0; i < types.size(); ++i)
        json += (i ? "," : "") + std::string("{\"id\":") + std::to_string(types[i].id) +
                ",\"name\":\"T" + std::to_string(types[i].id) +
                "\",\"cloze\":" + (types[i].cloze ? "true" : "false") +
                ",\"fields\":" + list(types[i].fields) +
                ",\"templates\":" + list(types[i].templates) + "}";
    json += "],\"notes\":[";
    for (std::size_t i = 0; i < notes.size(); ++i)
        json += (i ? "," : "") + std::string("{\"type\":") + std::to_string(notes[i].type) +
                ",\"fields\":" + list(notes[i].fields) + "}";
    // The extra text is put in raw after the notes, so it must be empty or start with a comma, as
    // in ,"stream":true.
    json += "]" + extra + "}";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // script reads it.
    std::ofstream(scratch.dir() / "d.json") << json;
    const std::string command = std::string("python3 ") + MAKE_ANKI_PACKAGE + " " +
                                (scratch.dir() / "d.json").string() + " " +
                                (scratch.dir() / "p.apkg").string();
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the package writer failed: " + json);
    // The bytes are copied into the result before the destructor of scratch deletes the file.
    return readFile(scratch.dir() / "p.apkg");
}

} // namespace marbelin::decks::test
