// Where a kept game lies between runs: a file on the desktop, the origin's storage in a page.
#pragma once

#include <string>

namespace pc {

class KeptStore {
public:
    virtual ~KeptStore() = default;
    // The whole kept text; false with `why_not` empty when nothing is kept, else saying why.
    virtual bool load(std::string& text, std::string& why_not) = 0;
    // Replaces what is kept, whole or not at all; false with the reason.
    virtual bool save(const std::string& text, std::string& reason) = 0;
    virtual void forget() = 0;
    // Moves what is kept out of the way without losing it; where it went, empty when it could not.
    virtual std::string set_aside() = 0;
    // Its name in a message.
    virtual std::string where() const = 0;
};

// A file written through a temporary file of its own, synced and renamed; its folder made when missing.
class FileStore : public KeptStore {
public:
    explicit FileStore(std::string path) : path_(std::move(path)) {}
    bool load(std::string& text, std::string& why_not) override;
    bool save(const std::string& text, std::string& reason) override;
    void forget() override;
    std::string set_aside() override;
    std::string where() const override { return path_; }

private:
    std::string path_;
};

}  // namespace pc
