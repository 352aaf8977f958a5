/*
 * Holds a non-owning pointer to the run's quiz files; setFiles() must precede files().
 */
#include "bench_support.h"

namespace marbelin::bench {

namespace {
const QuizFiles* runFiles = nullptr;
}

const QuizFiles& files() {
    return *runFiles;
}

void setFiles(const QuizFiles* files) {
    runFiles = files;
}

} // namespace marbelin::bench
