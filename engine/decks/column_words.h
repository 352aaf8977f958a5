#pragma once
// The words people head a deck's columns with, marked for the catalogue. They are never shown:
// the build reads them, and their translations in every catalogue, into the table of column
// names (make_column_names.py), so that a first row "Frage;Antwort" is taken for a heading in
// whatever language the program is running in.

#ifndef NC_
#define NC_(context, text) context "\004" text
#endif

namespace marbelin::decks {

// TRANSLATORS: a word that heads a column of a vocabulary or flash-card table, as people write
// it in a spreadsheet's first row. Give the usual word in lower case; several words may be given,
// separated by "|" (for example "Vorderseite|Vorne").
inline constexpr const char* kColumnWords[] = {
    // TRANSLATORS: a column heading of a flash-card table; see the note on "question".
    NC_("column name", "question"),
    // TRANSLATORS: a column heading of a flash-card table; see the note on "question".
    NC_("column name", "answer"),
    // TRANSLATORS: a column heading: the front side of a flash card.
    NC_("column name", "front"),
    // TRANSLATORS: a column heading: the back side of a flash card.
    NC_("column name", "back"),
    // TRANSLATORS: a column heading of a vocabulary list: the word to learn.
    NC_("column name", "word"),
    // TRANSLATORS: a column heading of a vocabulary list: the word's translation.
    NC_("column name", "translation"),
    // TRANSLATORS: a column heading of a glossary: the term explained.
    NC_("column name", "term"),
    // TRANSLATORS: a column heading of a glossary: the term's definition.
    NC_("column name", "definition"),
    // TRANSLATORS: a column heading of a vocabulary list: what the word means.
    NC_("column name", "meaning"),
    // TRANSLATORS: a column heading of a vocabulary list: a phrase or expression to learn.
    NC_("column name", "expression"),
    // TRANSLATORS: a column heading of a vocabulary list: the language being learnt.
    NC_("column name", "foreign language"),
    // TRANSLATORS: a column heading of a vocabulary list: the learner's own language.
    NC_("column name", "native language"),
};

} // namespace marbelin::decks
