#pragma once

// An autosave append that breaks off where a test tells it to: after a chosen number of its bytes reached the
// file (a full disk, a quota, an I/O error part-way), in the sync after the last byte, or also in cutting the
// file back. Everything else goes to the real file.

#include "app/Autosave.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace velmarine::app::test {

struct AppendFault {
    // How many bytes of this append reach the file before the write fails, told from the first bytes written
    // (the run's block when the file has its header), so a case can name a place in the block; none: no write
    // fails.
    std::function<qint64(std::string_view firstBytes)> failAt;
    bool failSync = false;              // every byte written, then the flush to the disk fails
    bool failTruncate = false;          // cutting the file back fails too
    std::function<void()> whenCutting;  // runs as the file is being cut back (to take its folder away, say)

    static AppendFault writeStopsAt(std::function<qint64(std::string_view firstBytes)> at)
    {
        AppendFault fault;
        fault.failAt = std::move(at);
        return fault;
    }
    static AppendFault syncFails()
    {
        AppendFault fault;
        fault.failSync = true;
        return fault;
    }
    // Cutting back fails as well, after `meanwhile` has run.
    AppendFault andCuttingFails(std::function<void()> meanwhile = {}) const
    {
        AppendFault fault = *this;
        fault.failTruncate = true;
        fault.whenCutting = std::move(meanwhile);
        return fault;
    }
};

class FailingAppendFile final : public AppendFile {
public:
    explicit FailingAppendFile(AppendFault fault) : real_(makeAppendFile()), fault_(fault) {}

    bool open(const QString& path) override { return real_->open(path); }
    qint64 size() const override { return real_->size(); }
    bool write(std::string_view bytes) override
    {
        const auto size = static_cast<qint64>(bytes.size());
        if (fault_.failAt && !failPoint_) {
            failPoint_ = fault_.failAt(bytes);
        }
        if (failPoint_ && written_ + size > *failPoint_) {
            const qint64 room = std::max<qint64>(0, *failPoint_ - written_);
            real_->write(bytes.substr(0, static_cast<std::size_t>(room)));
            written_ += room;
            error_ = "No space left on device";
            return false;
        }
        written_ += size;
        return real_->write(bytes);
    }
    bool sync() override
    {
        if (fault_.failSync) {
            error_ = "Input/output error";
            return false;
        }
        return real_->sync();
    }
    bool truncate(qint64 size) override
    {
        if (fault_.whenCutting) {
            fault_.whenCutting();
        }
        if (fault_.failTruncate) {
            error_ = "Input/output error";
            return false;
        }
        return real_->truncate(size);
    }
    QString errorString() const override { return error_.isEmpty() ? real_->errorString() : error_; }

private:
    std::unique_ptr<AppendFile> real_;
    AppendFault fault_;
    std::optional<qint64> failPoint_;
    qint64 written_ = 0;
    QString error_;
};

// The main window's appends: the n-th (1-based) breaks off as `faults` says for it, every other one is real.
class AppendScript {
public:
    void failAppend(int n, AppendFault fault) { faults_.emplace_back(n, fault); }
    void failEveryAppend(AppendFault fault) { always_ = fault; }
    void succeedFromNowOn()
    {
        always_.reset();
        faults_.clear();
    }
    int appends() const { return count_; }

    std::unique_ptr<AppendFile> next()
    {
        ++count_;
        if (always_) {
            return std::make_unique<FailingAppendFile>(*always_);
        }
        const auto it =
            std::find_if(faults_.begin(), faults_.end(), [this](const auto& f) { return f.first == count_; });
        if (it != faults_.end()) {
            return std::make_unique<FailingAppendFile>(it->second);
        }
        return makeAppendFile();
    }
    std::function<std::unique_ptr<AppendFile>()> factory()
    {
        return [this] { return next(); };
    }

private:
    std::vector<std::pair<int, AppendFault>> faults_;
    std::optional<AppendFault> always_;
    int count_ = 0;
};

}  // namespace velmarine::app::test
