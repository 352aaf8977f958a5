#pragma once
// The marks that put a text into the catalogue where it is defined; it is translated where it
// is used, with tr(). In the lowest room, so that the readers, whose messages the engine
// translates where the user is told of them, mark them as the engine and the window do.

// An identity, so that English constants keep their type and value.
#define N_(text) text
// The same with a context that tells two meanings of one English text apart (the button
// "Answer" and the frame "Answer"): tr() gives the text without its context when untranslated.
#define NC_(context, text) context "\004" text
