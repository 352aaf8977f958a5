#pragma once
// The words people head a deck's columns with, marked for the catalogue. They are never shown:
// the build reads them, and their translations in every catalogue, into the table of column
// names (make_column_names.py), so that a first row "Frage;Antwort" is taken for a heading in
// whatever language the program is running in.

#include "decks/catalogue_marks.h"

namespace marbelin::decks {

// Each is a word that heads a column of a vocabulary or flash-card table, as people write it in
// a spreadsheet's first row; a translation may give several, separated by "|".
inline constexpr const char* kColumnWords[] = {
    // TRANSLATORS: a column heading of a flash-card table, as people write it in a spreadsheet's
    // first row; several words may be given, separated by "|".
    NC_("column name", "question"),
    // TRANSLATORS: a column heading of a flash-card table, as people write it in a spreadsheet's
    // first row; several words may be given, separated by "|".
    NC_("column name", "answer"),
    // TRANSLATORS: a column heading: the front side of a flash card. Several words may be given,
    // separated by "|".
    NC_("column name", "front"),
    // TRANSLATORS: a column heading: the back side of a flash card. Several words may be given,
    // separated by "|".
    NC_("column name", "back"),
    // TRANSLATORS: a column heading of a vocabulary list: the word to learn. Several words may be
    // given, separated by "|".
    NC_("column name", "word"),
    // TRANSLATORS: a column heading of a vocabulary list: the word's translation. Several words may
    // be given, separated by "|".
    NC_("column name", "translation"),
    // TRANSLATORS: a column heading of a glossary: the term explained. Several words may be given,
    // separated by "|".
    NC_("column name", "term"),
    // TRANSLATORS: a column heading of a glossary: the term's definition. Several words may be
    // given, separated by "|".
    NC_("column name", "definition"),
    // TRANSLATORS: a column heading of a vocabulary list: what the word means. Several words may be
    // given, separated by "|".
    NC_("column name", "meaning"),
    // TRANSLATORS: a column heading of a vocabulary list: a phrase or expression to learn. Several
    // words may be given, separated by "|".
    NC_("column name", "expression"),
    // TRANSLATORS: a column heading of a vocabulary list: the language being learnt. Several words
    // may be given, separated by "|".
    NC_("column name", "foreign language"),
    // TRANSLATORS: a column heading of a vocabulary list: the learner's own language. Several words
    // may be given, separated by "|".
    NC_("column name", "native language"),
};

} // namespace marbelin::decks
