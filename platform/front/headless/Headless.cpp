// The headless front end: no window, time moves only with the script's wait command, and the
// run ends when the script does (or at once, once the program is idle, without a script).
#include "platform/front/FrontEnd.h"

namespace front {
namespace {

class Headless final : public FrontEnd {
  public:
    using FrontEnd::FrontEnd;
    const char* Name() const override { return "headless"; }

  protected:
    bool OnIdle() override { return script_.Step(); }
};

} // namespace

std::unique_ptr<FrontEnd> CreateHeadless(const Options& options) {
    return std::make_unique<Headless>(options);
}

} // namespace front
