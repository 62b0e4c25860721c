// A test in a real window: a virtual display started for it (the test is skipped on a machine
// without the tools) and a folder of its own, where the player runs and writes its files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/png_fixture.h"
#include "support/x_display.h"

namespace testing_support {

template <class Base = ::testing::Test>
class RealWindowFixture : public Base {
  protected:
    void SetUp() override {
        std::string missing = XDisplay::missingTool();
        if (!missing.empty())
            GTEST_SKIP() << "no " << missing << " here (scripts/install-deps.sh installs it)";
        std::string why;
        display = XDisplay::start(&why);
        ASSERT_TRUE(display) << why;
    }

    // Whether SetUp gave the test its display.
    bool ready() const { return display && !this->IsSkipped() && !this->HasFatalFailure(); }

    std::string file(const std::string& name) const { return dir.path() + "/" + name; }

    PngFolder dir;
    std::unique_ptr<XDisplay> display;
};

}  // namespace testing_support
