// The window on a Wayland compositor: the CPU's picture drawn straight into shared-memory buffers the compositor shows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "sdl_state.h"

#if ZANTOR_WAYLAND
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#endif

namespace pc {
namespace sdl {

#if ZANTOR_WAYLAND

namespace {

constexpr std::size_t most_owed = 32;  // beyond this many areas a buffer is drawn whole

struct Buffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    int w = 0;
    int h = 0;
    bool busy = false;      // attached, and not yet released by the compositor
    bool whole = true;      // to be drawn whole before it is shown
    std::vector<Box> owed;  // picture areas shown since it was last drawn
};

}  // namespace

// SDL's display and surface, and what is ours: an event queue of our own, so that SDL's
// dispatching never runs our listeners, and the two buffers.
struct Shm {
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    Buffer buffers[2];
    int last = 0;  // the buffer attached last
};

namespace {

bool same_box(const Box& a, const Box& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
const wl_buffer_listener buffer_listener = {released};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto& shm = *static_cast<wl_shm**>(data);
    if (!shm && std::strcmp(interface, wl_shm_interface.name) == 0)
        shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void global_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registry_listener = {global, global_remove};

void free_buffer(Buffer& b)
{
    if (b.buffer)
        wl_buffer_destroy(b.buffer);
    if (b.pixels)
        munmap(b.pixels, b.bytes);
    b = Buffer{};
}

bool make_buffer(Shm& m, Buffer& b, int w, int h)
{
    free_buffer(b);
    int stride = w * 4;
    std::size_t bytes = static_cast<std::size_t>(stride) * h;
    int fd = memfd_create("zantor-window", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    void* pixels = ftruncate(fd, static_cast<off_t>(bytes)) == 0
        ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
        : MAP_FAILED;
    if (pixels == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(m.shm, fd, static_cast<std::int32_t>(bytes));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, w, h, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    b.pixels = static_cast<std::uint32_t*>(pixels);
    b.bytes = bytes;
    b.w = w;
    b.h = h;
    wl_buffer_add_listener(b.buffer, &buffer_listener, &b);
    return true;
}

// The compositor's releases: those SDL's own reading has queued for us, and any still unread.
void take_releases(Shm& m)
{
    while (wl_display_prepare_read_queue(m.display, m.queue) != 0)
        wl_display_dispatch_queue_pending(m.display, m.queue);
    wl_display_flush(m.display);
    pollfd p{wl_display_get_fd(m.display), POLLIN, 0};
    if (poll(&p, 1, 0) > 0)
        wl_display_read_events(m.display);
    else
        wl_display_cancel_read(m.display);
    wl_display_dispatch_queue_pending(m.display, m.queue);
}

// A free buffer, the one shown last first: it owes nothing.
Buffer* free_one(Shm& m)
{
    for (int i : {m.last, 1 - m.last}) {
        if (!m.buffers[i].busy) {
            m.last = i;
            return &m.buffers[i];
        }
    }
    return nullptr;
}

// The picture areas this present changes, in the picture's own pixels.
std::vector<Box> changed_areas(const State& s, const Box& box, bool whole)
{
    if (whole)
        return {Box{0, 0, box.w, box.h}};
    std::vector<Box> areas;
    for (const gfx::Rect& c : s.changes) {
        Box a;
        output_span(s.scaler.x, c.x, c.w, a.x, a.w);
        output_span(s.scaler.y, c.y, c.h, a.y, a.h);
        if (a.w > 0 && a.h > 0)
            areas.push_back(a);
    }
    return areas;
}

void draw(State& s, Buffer& b, const Box& box, const std::vector<Box>& areas)
{
    std::uint32_t* origin = b.pixels + static_cast<std::ptrdiff_t>(box.y) * b.w + box.x;
    if (b.whole) {
        std::fill(b.pixels, b.pixels + static_cast<std::ptrdiff_t>(b.w) * b.h, s.colours[0]);
        scale_area(s.scaler, s.composed.data(), 0, 0, box.w, box.h, origin, b.w);
        return;
    }
    for (const Box& a : b.owed)
        scale_area(s.scaler, s.composed.data(), a.x, a.y, a.w, a.h, origin, b.w);
    for (const Box& a : areas)
        scale_area(s.scaler, s.composed.data(), a.x, a.y, a.w, a.h, origin, b.w);
}

// The other buffer must catch up with these areas before it is shown again.
void owe(Buffer& b, const std::vector<Box>& areas)
{
    b.owed.insert(b.owed.end(), areas.begin(), areas.end());
    if (b.owed.size() > most_owed) {
        b.whole = true;
        b.owed.clear();
    }
}

void send(Shm& m, Buffer& b, const Box& box, const std::vector<Box>& areas, bool whole)
{
    wl_surface_attach(m.surface, b.buffer, 0, 0);
    bool in_buffer = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(m.surface)) >= 4;
    if (whole || !in_buffer) {
        // Without damage in buffer pixels (before version 4), all of it.
        wl_surface_damage(m.surface, 0, 0, INT32_MAX, INT32_MAX);
    } else {
        for (const Box& a : areas)
            wl_surface_damage_buffer(m.surface, box.x + a.x, box.y + a.y, a.w, a.h);
    }
    wl_surface_commit(m.surface);
    wl_display_flush(m.display);
    b.busy = true;
}

}  // namespace

bool begin_shm(State& s)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(s.window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return false;
    auto* m = new Shm;
    m->display = info.info.wl.display;
    m->surface = info.info.wl.surface;
    m->queue = wl_display_create_queue(m->display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(m->display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), m->queue);
    m->registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(m->registry, &registry_listener, &m->shm);
    s.shm = m;
    if (wl_display_roundtrip_queue(m->display, m->queue) < 0 || !m->shm) {
        end_shm(s);
        return false;
    }
    for (int i = 0; i < 16; ++i)
        s.colours[i] = 0xFF000000u | gfx::ega_palette[i];
    return true;
}

void end_shm(State& s)
{
    Shm* m = s.shm;
    if (!m)
        return;
    for (Buffer& b : m->buffers)
        free_buffer(b);
    if (m->shm)
        wl_shm_destroy(m->shm);
    wl_registry_destroy(m->registry);
    wl_display_flush(m->display);
    wl_event_queue_destroy(m->queue);
    delete m;
    s.shm = nullptr;
}

void shm_pixel_size(State& s, int& w, int& h) { SDL_GetWindowSizeInPixels(s.window, &w, &h); }

bool present_shm(State& s, const Box& box, bool whole)
{
    Shm& m = *s.shm;
    const View& v = s.view;
    take_releases(m);
    Buffer* b = free_one(m);
    if (!b || box.x + box.w > v.out_w || box.y + box.h > v.out_h)
        return false;
    if ((b->w != v.out_w || b->h != v.out_h) && !make_buffer(m, *b, v.out_w, v.out_h))
        return false;
    if (!same_box(s.scaler.picture, box))
        s.scaler = make_scaler(box);
    std::vector<Box> areas = changed_areas(s, box, whole);
    Buffer& other = m.buffers[1 - m.last];
    if (whole)
        other.whole = true;
    else
        owe(other, areas);
    bool drawn_whole = b->whole;
    draw(s, *b, box, areas);
    b->whole = false;
    b->owed.clear();
    send(m, *b, box, areas, whole || drawn_whole);
    return true;
}

#else

bool begin_shm(State&) { return false; }
void end_shm(State&) {}
void shm_pixel_size(State&, int&, int&) {}
bool present_shm(State&, const Box&, bool) { return false; }

#endif

}  // namespace sdl
}  // namespace pc
