// The program's entry point: answers --help and --version, refuses an option it does not know,
// and says what is missing when no display can show the window, all before a window is made.
// Otherwise sets up the application titled "Marbelin", creates the one main window, opens the
// quiz file named on the command line if there is one (in the direction its options ask), and
// runs until the window is closed. An error while starting is shown in the error box. The exit
// code is 0 once the window has run, 1 without a display, 2 for an option refused or a
// direction option that is malformed (said on the standard error, no window).
#include "controls/display_bound.h"
#include "controls/error_report.h"
#include "engine/deck_direction.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/text_escape.h"
#include "startup/app_setup.h"
#include "startup/application.h"
#include "startup/command_line.h"
#include "startup/display_check.h"
#include "startup/language.h"
#include "startup/start_options.h"
#include "window/main_window.h"

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <memory>
#include <new>
#include <optional>

int main(int argc, char* argv[]) {
    // The language of --help and of the messages below, before Qt sets the locale itself.
    marbelin::messages::setLocaleFromEnvironment();
    marbelin::messages::useCatalogues(marbelin::messages::installedLocaleDir());
    const marbelin::StartRequest request = marbelin::startRequest(
        std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (request != marbelin::StartRequest::Window)
        return marbelin::exitStatusOf(request);
    if (const std::optional<std::string> missing = marbelin::missingDisplay(argc, argv)) {
        std::cerr << marbelin::inLocaleCharset(*missing) << '\n';
        return 1;
    }

    // The direction options come out before Qt reads its own: Qt would take --reverse for its
    // -reverse, a right-to-left layout.
    marbelin::decks::DirectionRequest direction;
    try {
        marbelin::takeDirectionArguments(argc, argv, direction);
    } catch (const marbelin::Exception& e) {
        std::cerr << marbelin::inLocaleCharset("marbelin: " + e.message()) << '\n';
        return 2;
    }

    std::optional<marbelin::PlatformStartGuard> guard(std::in_place);
    marbelin::Application app(argc, argv);
    guard.reset();
    marbelin::setupApplication(app);
    marbelin::useUserLanguage();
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
