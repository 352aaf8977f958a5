// The program's entry point: sets up the application titled "Marbelin", creates the one main
// window, opens the quiz file named on the command line if there is one, and runs until
// the window is closed. An error while starting is shown in the error box. The exit code is
// 0, or 2 for a direction option that is malformed (said on the standard error, no window).
#include "app_setup.h"
#include "application.h"
#include "command_line.h"
#include "decks/deck_direction.h"
#include "display_bound.h"
#include "error_report.h"
#include "errors.h"
#include "language.h"
#include "main_window.h"
#include "text_escape.h"

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <memory>
#include <new>

int main(int argc, char* argv[]) {
    // The direction options come out before Qt reads its own: a copy of the arguments is kept
    // to say a mistake in them once the user's language is known.
    const std::vector<std::string> given(argv + 1, argv + argc);
    marbelin::decks::DirectionRequest direction;
    bool directionMistake = false;
    try {
        marbelin::takeDirectionArguments(argc, argv, direction);
    } catch (const marbelin::Exception&) {
        directionMistake = true;
    }
    marbelin::Application app(argc, argv);
    marbelin::setupApplication(app);
    marbelin::useUserLanguage();
    if (directionMistake) {
        try {
            marbelin::decks::DirectionRequest again;
            marbelin::decks::takeDirectionOptions(given, again);
        } catch (const marbelin::Exception& e) {
            std::cerr << marbelin::inLocaleCharset("marbelin: " + e.message()) << '\n';
        }
        return 2;
    }
    // QApplication has taken its own options out of argv: what is left names quiz files.
    const std::vector<std::string> quizzes = marbelin::quizArguments(argc, argv);
    std::string failure;
    try {
        auto window = std::make_unique<marbelin::MainWindow>();
        app.reportErrorsTo(window.get());
        window->show();
        // Once the loop runs, so that an error box about the file stands over the window.
        QTimer::singleShot(0, window.get(), [&] {
            marbelin::openNamedQuiz(*window, quizzes, std::cerr, direction);
        });
        QApplication::exec();
        return 0;
    } catch (const marbelin::Exception& e) {
        failure = e.message();
    } catch (const std::bad_alloc&) {
        failure = marbelin::EOutOfMemory().message();
    }
    marbelin::MessageBoxReporter().showError(
        marbelin::reportBound(marbelin::errorBoxText(failure)));
    return 0;
}
