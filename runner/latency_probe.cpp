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
    pending_.push_back(Pending{kind, sdl_.input_arrived_us(), gfx::visual_generation()});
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

static bool button_change(const char* kind) { return kind[0] == 'p' || kind[0] == 'r'; }

bool LatencyProbe::write(const char* kind, std::uint64_t in_us, const char* rest)
{
    bool ok = std::fprintf(file_, "%s %llu %s\n", kind, static_cast<unsigned long long>(in_us), rest) >= 0;
    failed_ = failed_ || !ok;
    return ok;
}

// A page drawn after a press and before its release answers the press; nothing drawn between
// them, the release is what the program acts on (a page closed when the button comes up).
void LatencyProbe::pass_unanswered_buttons()
{
    std::uint64_t now = gfx::visual_generation();
    std::size_t kept = 0;
    for (const Pending& in : pending_) {
        if (button_change(in.kind) && in.generation == now) {
            if (file_)
                write(in.kind, in.in_us, "none");
        } else {
            pending_[kept++] = in;
        }
    }
    pending_.resize(kept);
}

// A move alone asks nothing of the program.
void LatencyProbe::buttons_fed(int buttons)
{
    bool pressed = buttons & ~buttons_;
    bool released = buttons_ & ~buttons;
    if (pressed || released)
        pass_unanswered_buttons();
    if (pressed)
        note("press");
    else if (released)
        note("release");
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
    pass_unanswered_buttons();
    for (const Pending& in : pending_)
        write(in.kind, in.in_us, "lost");
    pending_.clear();
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
}

}  // namespace pc
