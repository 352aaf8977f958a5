#pragma once
// The text interfaces of the window's text objects (accessible_line_edit.cpp,
// accessible_question.cpp): every offset a client sends is clamped to the text, no call costs
// more than one pass over it, and no change reaches a box the user cannot type into.
class QAccessibleInterface;
class QLineEdit;
class QPlainTextEdit;

namespace marbelin {

QAccessibleInterface* makeLineEditAccessible(QLineEdit* edit);
QAccessibleInterface* makeQuestionAccessible(QPlainTextEdit* area);

} // namespace marbelin
