// Where a kept game lies between runs: a file on the desktop, the origin's storage in a page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

class KeptStore {
public:
    virtual ~KeptStore() = default;
    // The whole kept text; false with `why_not` empty when nothing is kept, else saying why.
    virtual bool load(std::string& text, std::string& why_not) = 0;
    // Replaces what is kept with the pieces one after another, whole or not at all; false with
    // the reason. In pieces, so that a long game is not copied into one text at every write.
    using Pieces = std::vector<std::string_view>;
    virtual bool save(const Pieces& text, std::string& reason) = 0;
    virtual void forget() = 0;
    // Moves what is kept out of the way without losing it; where it went, empty when it could not.
    virtual std::string set_aside() = 0;
    // Its name in a message.
    virtual std::string where() const = 0;
    // This run's to keep and to offer, for as long as it runs; false while another run has it.
    virtual bool claim() { return true; }
};

// A file written through a temporary file of its own, synced and renamed; its folder made when missing.
// Claimed with a lock on a file beside it, which ends with the process however it ends.
class FileStore : public KeptStore {
public:
    explicit FileStore(std::string path) : path_(std::move(path)) {}
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;
    bool load(std::string& text, std::string& why_not) override;
    bool save(const Pieces& text, std::string& reason) override;
    void forget() override;
    std::string set_aside() override;
    std::string where() const override { return path_; }
    bool claim() override;

private:
    std::string path_;
    int lock_ = -1;
};

}  // namespace pc
