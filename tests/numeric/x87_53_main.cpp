// The engine's tests with the x87 left at 53-bit precision by the "host":
// the control word is set before any test runs, and checked after each
// one, since the engine must restore whatever it found.
#include <gtest/gtest.h>

#include "tests/numeric/x87_host_precision.h"

namespace {

class PrecisionLeftAlone : public testing::EmptyTestEventListener {
 public:
  explicit PrecisionLeftAlone(uint16_t cw) : cw_(cw) {}
  void OnTestEnd(const testing::TestInfo&) override {
    EXPECT_EQ(gyrodial::test::X87ControlWord(), cw_)
        << "the engine changed the host's x87 control word";
  }

 private:
  uint16_t cw_;
};

}  // namespace

int main(int argc, char** argv) {
  gyrodial::test::SetX87HostPrecision53();
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(
      new PrecisionLeftAlone(gyrodial::test::X87ControlWord()));
  return RUN_ALL_TESTS();
}
