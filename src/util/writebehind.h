#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "util/files.h"

namespace rokkel {

// Writes pieces to a SafeFile on a thread of its own, in the order they are handed over, so that making
// the next piece and copying the last one into the file go on at once. Pieces come in two kinds: bytes
// the caller keeps as they are until finish() (a loaded table, a finished block of texts), and buffers
// lent by this writer, filled by the caller and handed back. A failed write ends the writing; the next
// call here throws its error.
class WriteBehind {
public:
    explicit WriteBehind(SafeFile& file);
    // Stops the thread; pieces not yet written are dropped (the file is being given up).
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Bytes that stay where they are until finish().
    void append(std::string_view bytes);
    // A buffer of at least `size` bytes, free of anything still to be written; waits for one if need be.
    char* buffer(std::size_t size);
    // The first `size` bytes of the buffer last lent, to be written next.
    void appendBuffer(std::size_t size);
    // Returns when everything handed over is in the file; throws what writing threw.
    void finish();

private:
    struct Piece {
        std::string_view bytes;
        int buffer;  // the lent buffer that holds the bytes, or -1
    };
    void run();
    void throwIfFailed();  // with the mutex held

    SafeFile& file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> pieces_;
    std::array<std::vector<char>, 2> buffers_;
    std::array<bool, 2> lent_{};  // handed out or waiting to be written
    int current_ = -1;            // the buffer being filled
    bool writing_ = false;        // the thread holds a piece
    bool stop_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace rokkel
