// A set-up shared by a whole test suite that cannot fail quietly. An exception thrown from
// SetUpTestSuite makes GoogleTest skip the suite's tests, and ctest then counts them as skipped,
// not failed. Run the shared set-up through this from SetUpTestSuite, and check it from each
// test's SetUp: every test of the suite then fails with the reason.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>

namespace testing_support {

class SuiteSetUp {
  public:
    void run(const std::function<void()>& setUp) {
        failure_.clear();
        try {
            setUp();
        } catch (const std::exception& e) {
            failure_ = e.what();
        } catch (...) {
            failure_ = "an exception that is not a std::exception";
        }
    }
    // A fatal failure here keeps the test's body from running.
    void check() const {
        if (!failure_.empty()) FAIL() << "the suite's set-up failed: " << failure_;
    }

  private:
    std::string failure_;
};

}  // namespace testing_support
