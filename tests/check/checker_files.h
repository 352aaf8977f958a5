#pragma once
// A folder of files for the checker to read, gone with the test, and the checker run on them in
// this process: what the checker's own tests start from.
#include "check/run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace marbelin::check {

class CheckerFiles : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marbelin-check-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes bytes to name in the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    Result run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = runChecker(args, out, err);
        return {status, out.str(), err.str()};
    }

    std::filesystem::path dir_;
};

} // namespace marbelin::check
