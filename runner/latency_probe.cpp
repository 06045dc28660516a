// The latency probe: inputs wait in a list until a present shows a page newer than each.
#include "latency_probe.h"

#include "graphics.h"

namespace pc {

LatencyProbe::~LatencyProbe()
{
    if (file_)
        std::fclose(file_);
}

bool LatencyProbe::open(const std::string& path)
{
    file_ = std::fopen(path.c_str(), "w");
    failed_ = file_ == nullptr;
    return file_ != nullptr;
}

void LatencyProbe::note(const char* kind)
{
    pending_.push_back(Pending{kind, sdl_.now_us(), gfx::visual_generation()});
}

void LatencyProbe::key_fed(std::uint16_t code)
{
    note("key");
    if (next_)
        next_->key_fed(code);
}

void LatencyProbe::pointer_fed(int x, int y)
{
    if (next_)
        next_->pointer_fed(x, y);
}

// A press is what a click asks the program to answer; a release or a move may ask nothing.
void LatencyProbe::buttons_fed(int buttons)
{
    if (buttons & ~buttons_)
        note("press");
    buttons_ = buttons;
    if (next_)
        next_->buttons_fed(buttons);
}

void LatencyProbe::check()
{
    if (pending_.empty() || !file_)
        return;
    SdlHost::Presentation p = sdl_.last_presentation();
    std::size_t kept = 0;
    for (const Pending& in : pending_) {
        // A present that began before the input cannot show it, whatever it drew.
        if (p.generation > in.generation && p.at_us >= in.in_us) {
            if (std::fprintf(file_, "%s %llu %llu %llu\n", in.kind, static_cast<unsigned long long>(in.in_us),
                             static_cast<unsigned long long>(p.at_us + p.cost_us),
                             static_cast<unsigned long long>(p.refresh_us)) < 0)
                failed_ = true;
        } else {
            pending_[kept++] = in;
        }
    }
    pending_.resize(kept);
}

void LatencyProbe::finish()
{
    if (!file_)
        return;
    for (const Pending& in : pending_)
        std::fprintf(file_, "%s %llu lost\n", in.kind, static_cast<unsigned long long>(in.in_us));
    pending_.clear();
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
}

}  // namespace pc
