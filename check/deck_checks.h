#pragma once
// The checks of a deck from another program: the usual checks run on the quiz lines it became,
// their findings moved to the lines of the deck, and one finding for each entry left out, all
// in the deck's line order.
#include "check/analysis.h"
#include "engine/deck_import.h"

namespace marbelin::check {

// Passes findings about a deck's quiz text on to target with the line of the deck they stand
// for, and adds one for each left-out entry of deck before the first finding at a later line
// (and the rest at finish). Findings that concern cutting a line at a colon are not passed on:
// no deck's answer holds a colon, so none was cut.
class DeckFindings : public FindingSink {
  public:
    DeckFindings(const Analysis& analysis, const decks::ImportedDeck& deck, FindingSink& target)
        : analysis_(analysis), deck_(deck), target_(target) {}
    void finish();

  protected:
    void receive(const Finding& finding) override;

  private:
    std::size_t sourceLineOf(std::size_t quizLine);
    void leftOutBefore(std::size_t line);

    const Analysis& analysis_;
    const decks::ImportedDeck& deck_;
    FindingSink& target_;
    std::size_t question_ = 0; // the question the last finding was about (findings come in order)
    std::size_t leftOut_ = 0;  // the left-out entries handed on so far
};

} // namespace marbelin::check
