// Project1, the entry point: sets up the application titled "Marbelin", creates the one main
// window and runs until it is closed. An error while starting is shown in the error box.
// The exit code is always 0.
#include "app_setup.h"
#include "error_report.h"
#include "errors.h"
#include "main_window.h"

#include <QApplication>

#include <memory>
#include <new>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    marbelin::setupApplication(app);
    std::string failure;
    try {
        auto window = std::make_unique<marbelin::TTest>();
        window->show();
        QApplication::exec();
        return 0;
    } catch (const marbelin::Exception& e) {
        failure = e.message();
    } catch (const std::bad_alloc&) {
        failure = marbelin::EOutOfMemory().message();
    }
    marbelin::MessageBoxReporter().showError(marbelin::errorBoxText(failure));
    return 0;
}
