/*
 * Writes bytes to a SafeFile on a background thread while the caller goes on producing them.
 * append and appendBuffer queue pieces under mutex_; run takes the pieces in order and writes each
 * one outside the lock. buffer lends the two buffers in turn, so the caller fills one while the
 * other is being written. The first write failure is kept, the pieces still queued are dropped,
 * and every later call rethrows it.
 */
#include "util/writebehind.h"

namespace rokkel {

WriteBehind::WriteBehind(SafeFile& file) : file_(file), thread_([this] { run(); }) {}

WriteBehind::~WriteBehind() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Pieces not yet written are dropped; a write in progress still completes before join
        // returns.
        pieces_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void WriteBehind::throwIfFailed() {
    if (error_) std::rethrow_exception(error_);
}

void WriteBehind::append(std::string_view bytes) {
    {
        std::lock_guard lock(mutex_);
        throwIfFailed();
        // Stores only a view, so the bytes must stay alive until finish returns; -1 marks a piece
        // that frees no buffer.
        pieces_.push_back({bytes, -1});
    }
    changed_.notify_all();
}

char* WriteBehind::buffer(std::size_t size) {
    std::unique_lock lock(mutex_);
    // The buffers alternate: 0 on the first call, then 1, 0, 1, and so on.
    const int next = current_ < 0 ? 0 : 1 - current_;
    changed_.wait(lock, [&] { return error_ || !lent_[static_cast<std::size_t>(next)]; });
    throwIfFailed();
    current_ = next;
    lent_[static_cast<std::size_t>(next)] = true;
    std::vector<char>& buffer = buffers_[static_cast<std::size_t>(next)];
    // The buffer is no longer lent at this point, so resizing cannot move bytes the writer is
    // still reading.
    if (buffer.size() < size) buffer.resize(size);
    return buffer.data();
}

void WriteBehind::appendBuffer(std::size_t size) {
    {
        std::lock_guard lock(mutex_);
        throwIfFailed();
        // Nothing to write (records of no fields): the buffer is free again at once.
        if (size == 0) {
            // Relies on current_, so appendBuffer must follow a call to buffer.
            lent_[static_cast<std::size_t>(current_)] = false;
            return;
        }
        pieces_.push_back({std::string_view(buffers_[static_cast<std::size_t>(current_)].data(), size), current_});
    }
    changed_.notify_all();
}

void WriteBehind::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return error_ || (pieces_.empty() && !writing_); });
    throwIfFailed();
}

void WriteBehind::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !pieces_.empty(); });
        if (stop_) return;
        const Piece piece = pieces_.front();
        pieces_.pop_front();
        writing_ = true;
        // The lock is released during the write so that callers can queue pieces and fill the
        // other buffer meanwhile.
        lock.unlock();
        std::exception_ptr error;
        try {
            file_.append(piece.bytes);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        writing_ = false;
        // Frees the buffer that buffer() may be waiting on.
        if (piece.buffer >= 0) lent_[static_cast<std::size_t>(piece.buffer)] = false;
        if (error) {
            error_ = error;
            pieces_.clear();
        }
        changed_.notify_all();
    }
}

}  // namespace rokkel
