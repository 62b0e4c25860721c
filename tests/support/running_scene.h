// A fresh app with a view and a running scene holding one bare node, stepped at 60 frames a
// second: the stage for tests of actions and one-shot callbacks.
#pragma once

#include <gtest/gtest.h>

#include "backends/headless/session.h"

namespace testing_support {

class RunningSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.app().createView("test");
        auto scene = engine::Scene::create();
        node = scene->add(engine::Node::create());
        session.app().runWithScene(std::move(scene));
        session.app().startLoop();
    }
    headless::Session session;
    engine::Node* node = nullptr;
};

}  // namespace testing_support
