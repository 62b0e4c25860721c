// A table test over levels: each case names the level it is played in, which the fixture enters
// from a fresh launch on the content pack before the case runs.
#pragma once

#include <gtest/gtest.h>

#include "app/screen_table.h"
#include "support/game_session.h"

namespace content_test {

template <class Case>
class LevelCaseTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.launch());
        ASSERT_TRUE(game::changeScreen(this->GetParam().level));
        session.finishScreenChange();
    }
    testing_support::GameSession session;
};

}  // namespace content_test
