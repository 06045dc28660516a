// The count-up's rule of what each dollar shows.
#include "money.h"

namespace poker_shared {

CountUpStep count_up_step(std::uint32_t money_after, std::uint32_t remaining)
{
    if (remaining >= 30 && money_after % 100 != 0)
        return CountUpStep::step_only;
    if (remaining > 1000 && money_after % 1000 != 0)
        return CountUpStep::nothing;
    return CountUpStep::figures;
}

}  // namespace poker_shared
