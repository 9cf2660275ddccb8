#include "blocker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dc {
namespace {

// A blocker that answers as told and records what it was asked.
class FakeBlocker : public Blocker {
 public:
  std::string_view name() const override { return name_; }
  FakeBlocker(std::string name, bool match, std::vector<QuteCommand> commands,
              std::vector<std::string>& log)
      : name_(std::move(name)), match_(match), commands_(std::move(commands)), log_(log) {}

  bool matches(std::string_view, const html::Document&) const override {
    log_.push_back(name_ + ".matches");
    return match_;
  }
  std::vector<QuteCommand> block(std::string_view, const html::Document&) const override {
    log_.push_back(name_ + ".block");
    return commands_;
  }

 private:
  std::string name_;
  bool match_;
  std::vector<QuteCommand> commands_;
  std::vector<std::string>& log_;
};

class Selection : public ::testing::Test {
 protected:
  void add(std::string name, bool match, std::vector<QuteCommand> commands = {}) {
    blockers_.push_back(
        std::make_unique<FakeBlocker>(std::move(name), match, std::move(commands), log_));
  }
  std::optional<std::vector<QuteCommand>> run() {
    return get_blocking_steps(std::move(blockers_), "https://example.org/", document_);
  }

  html::Document document_ = html::Document::parse("");
  BlockerList blockers_;
  std::vector<std::string> log_;
};

TEST_F(Selection, FirstMatchWinsAndLaterBlockersAreNotAsked) {
  add("a", false);
  add("b", true, {command::JsEval{js::Click{"#b"}}});
  add("c", true, {command::JsEval{js::Click{"#c"}}});
  auto steps = run();
  ASSERT_TRUE(steps.has_value());
  EXPECT_EQ(*steps, std::vector<QuteCommand>{command::JsEval{js::Click{"#b"}}});
  EXPECT_EQ(log_, (std::vector<std::string>{"a.matches", "b.matches", "b.block"}));
}

TEST_F(Selection, NoMatchIsNothingAfterAskingEveryBlocker) {
  add("a", false);
  add("b", false);
  EXPECT_FALSE(run().has_value());
  EXPECT_EQ(log_, (std::vector<std::string>{"a.matches", "b.matches"}));
}

TEST_F(Selection, AMatchWithNoCommandsIsAnEmptyListNotNothing) {
  add("a", true);
  add("b", true, {command::Timeout{}});
  auto steps = run();
  ASSERT_TRUE(steps.has_value());
  EXPECT_TRUE(steps->empty());
  EXPECT_EQ(log_, (std::vector<std::string>{"a.matches", "a.block"}));
}

TEST_F(Selection, AnEmptyListOfBlockersIsNothing) { EXPECT_FALSE(run().has_value()); }

}  // namespace
}  // namespace dc
