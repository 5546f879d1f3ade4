#include "exchange/csvexchange.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "exchange/commatext.h"
#include "table/tablegrid.h"
#include "util/files.h"
#include "util/littleendian.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// Whether the loaded cells of a column show texts that never need quotes: numbers, whose characters are
// digits, signs, letters and the decimal separator.
bool plainNumbers(const LoadedRecords& loaded, int column) {
    switch (loaded.formats[static_cast<std::size_t>(column)]) {
        case CellFormat::Decimal:
        case CellFormat::Hex:
            return true;
        case CellFormat::Float: {
            const auto separator = static_cast<unsigned char>(loaded.decimalSeparator);
            return separator > 32 && separator != ',' && separator != '"';
        }
        default:
            return false;
    }
}

// An item at out as it appears in a line; out has room for twice its length and two quotes.
char* writeItem(char* out, std::string_view item) {
    if (!commaItemNeedsQuotes(item)) {
        std::memcpy(out, item.data(), item.size());
        return out + item.size();
    }
    *out++ = '"';
    for (char c : item) {
        if (c == '"') *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

// Where lines go: straight into a string that grows as needed, or a piece at a time to a writer. The
// writer of lines asks for room first, writes at the cursor and moves it past what it wrote.
class LineOut {
public:
    // Appends to text.
    explicit LineOut(std::string& text) : text_(&text) { point(text.size()); }
    // Writes over text from its start and puts the length written in length, leaving text at its size:
    // growing a string clears the bytes it grows by, and a text used again and again is then cleared
    // only once.
    LineOut(std::string& text, std::size_t& length) : text_(&text), length_(&length) { point(0); }
    // Hands the text to write in pieces of about a megabyte, gathered in memory made when first needed.
    explicit LineOut(const std::function<void(std::string_view)>& write) : write_(&write) {}
    LineOut(const LineOut&) = delete;
    LineOut& operator=(const LineOut&) = delete;

    // The cursor, with room for at least n bytes after it.
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cursor_) < n) makeRoom(n);
        return cursor_;
    }
    void advance(char* to) { cursor_ = to; }
    void append(std::string_view bytes) {
        char* at = room(bytes.size());
        std::memcpy(at, bytes.data(), bytes.size());
        cursor_ = at + bytes.size();
    }
    // A long piece of text: handed to the writer as it is (after what is waiting), or appended.
    void appendPiece(std::string_view bytes) {
        if (text_ || bytes.size() < kPiece / 16) return append(bytes);
        flush();
        (*write_)(bytes);
    }
    // Puts the text written so far where it belongs; call once at the end.
    void finish() {
        if (length_) {
            *length_ = static_cast<std::size_t>(cursor_ - text_->data());
        } else if (text_) {
            text_->resize(static_cast<std::size_t>(cursor_ - text_->data()));
            point(text_->size());
        } else {
            flush();
        }
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;

    void point(std::size_t used) {
        cursor_ = text_->data() + used;
        end_ = text_->data() + text_->size();
    }
    void flush() {
        const auto used = static_cast<std::size_t>(cursor_ - buffer_.data());
        if (used > 0) (*write_)(std::string_view(buffer_.data(), used));
        cursor_ = buffer_.data();
    }
    void makeRoom(std::size_t n) {
        if (text_) {
            // Grows by whole pieces; the string's own growth keeps the copies few.
            const auto used = static_cast<std::size_t>(cursor_ - text_->data());
            text_->resize(used + std::max(n, std::min(kPiece, used / 8 + 256)));
            point(used);
            return;
        }
        flush();
        if (buffer_.size() < n) buffer_.resize(std::max(n, kPiece));
        cursor_ = buffer_.data();
        end_ = cursor_ + buffer_.size();
    }

    std::string* text_ = nullptr;
    std::size_t* length_ = nullptr;  // where the length goes when text keeps its size
    const std::function<void(std::string_view)>* write_ = nullptr;
    std::vector<char> buffer_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

// Writes the lines of rows, remembering what all rows share: the columns' formats and the room a line of
// numbers can take at most. A row nobody changed is written straight from its record.
class RowLines {
public:
    // manyRows: worth remembering the texts of the float values met lately (tables repeat their values a
    // lot, and a float is dear to write out).
    explicit RowLines(const TableGrid& grid, bool manyRows = false)
        : grid_(grid), loaded_(grid.loadedRecords()) {
        if (manyRows) knownFloats_.resize(std::size_t{1} << kKnownFloatBits);
        // Room for the numbers of a line and its end; texts ask for their own.
        numbersRoom_ = static_cast<std::size_t>(grid.columnCount()) * (kFloatTextRoom + 1) + 2;
        if (!loaded_ || static_cast<std::size_t>(grid.columnCount()) > loaded_->formats.size()) {
            loaded_ = nullptr;
            return;
        }
        plain_.resize(loaded_->formats.size());
        for (std::size_t c = 1; c < plain_.size(); ++c)
            plain_[c] = plainNumbers(*loaded_, static_cast<int>(c));
        emptyAtZero_ = loaded_->stringAt(0).empty();
    }

    void write(LineOut& out, int row) {
        // Fields placed by their sizes are read through the grid; the others straight from the record.
        const std::int32_t record =
            loaded_ && row > 0 && static_cast<std::size_t>(grid_.columnCount()) <= loaded_->formats.size() &&
                    loaded_->places.empty()
                ? grid_.untouchedRecord(row)
                : -1;
        if (record < 0) {
            line_.clear();
            appendEach(line_, row);
            out.append(line_);
            return;
        }
        // A row nobody changed: its cells straight from the record.
        line_.clear();
        grid_.appendText(line_, 0, row);
        char* p = out.room(line_.size() + numbersRoom_);
        std::memcpy(p, line_.data(), line_.size());
        p += line_.size();
        const char* bytes = loaded_->bytes.data() + loaded_->recordsOffset +
                            static_cast<std::size_t>(record) * loaded_->recordSize;
        // Locals, as every byte written through p might otherwise be taken for a change of the members.
        const char separator = loaded_->decimalSeparator;
        const int columns = grid_.columnCount();
        const CellFormat* formats = loaded_->formats.data();
        const char* plain = plain_.data();
        const std::size_t numbersRoom = numbersRoom_;
        const bool emptyAtZero = emptyAtZero_;
        for (int c = 1; c < columns; ++c) {
            *p++ = ',';
            const auto column = static_cast<std::size_t>(c);
            const CellFormat format = formats[column];
            const char* field = bytes + 4 * (column - 1);
            // Decimal numbers first: most cells of a table are.
            if (format == CellFormat::Decimal) {
                p = writeDecimalTextInline(p, static_cast<std::int32_t>(readLittleEndian32(field)));
                continue;
            }
            if (format == CellFormat::Empty) continue;
            const std::uint32_t v = readLittleEndian32(field);
            switch (format) {
                case CellFormat::Empty:
                case CellFormat::Decimal:
                    break;
                case CellFormat::Hex:
                    p = writeHexText(p, v);
                    break;
                case CellFormat::Float:
                    if (plain[column]) {
                        p = writeFloat(p, v, separator);
                    } else {
                        char text[kFloatTextRoom] = {};
                        const char* end = writeFloat(text, v, separator);
                        p = writeItem(p, std::string_view(text, static_cast<std::size_t>(end - text)));
                    }
                    break;
                case CellFormat::String: {
                    // Most texts of a table are empty: offset 0 of a block that starts with its end.
                    if (v == 0 && emptyAtZero) break;
                    const std::string_view text = loaded_->stringAt(v);
                    out.advance(p);
                    p = writeItem(out.room(2 * text.size() + 2 + numbersRoom), text);
                    break;
                }
            }
        }
        out.advance(p);
    }

private:
    // The float's text at out, which has room for kFloatTextRoom bytes.
    char* writeFloat(char* out, std::uint32_t bits, char separator) {
        if (knownFloats_.empty()) return writeFloatText(out, floatFromBits(bits), separator);
        KnownFloat& known = knownFloats_[(bits * 0x9E3779B1u) >> (32 - kKnownFloatBits)];
        static_assert(kMaxFloatTextLength <= sizeof known.text);
        if (known.length != 0 && known.bits == bits) {
            std::memcpy(out, known.text, sizeof known.text);
            return out + known.length;
        }
        // Written where it goes, then remembered from there.
        char* end = writeFloatText(out, floatFromBits(bits), separator);
        known.bits = bits;
        known.length = static_cast<std::uint8_t>(end - out);
        std::memcpy(known.text, out, sizeof known.text);
        return end;
    }

    void appendEach(std::string& out, int row) const {
        const LoadedRecords* loaded = row > 0 ? loaded_ : nullptr;
        for (int c = 0; c < grid_.columnCount(); ++c) {
            if (c > 0) out += ',';
            // The cell's text goes straight into the line and is quoted there only when it must be.
            const std::size_t start = out.size();
            grid_.appendText(out, c, row);
            if (loaded && c > 0 && plain_[static_cast<std::size_t>(c)] && !grid_.isEdited(c, row)) continue;
            quoteCommaItemFrom(out, start);
        }
    }

    const TableGrid& grid_;
    const LoadedRecords* loaded_;  // nullptr when the rows are not written from their records
    std::vector<char> plain_;      // per column: loaded values never need quotes
    std::size_t numbersRoom_ = 0;
    bool emptyAtZero_ = false;  // the text at offset 0 of the string block is empty
    std::string line_;

    // Within one cache line each.
    struct alignas(32) KnownFloat {
        std::uint32_t bits = 0;
        std::uint8_t length = 0;  // 0: nothing known yet
        char text[24] = {};       // the longest text in whole words
    };
    static constexpr int kKnownFloatBits = 12;
    std::vector<KnownFloat> knownFloats_;  // only when many rows are written
};

// The lines of rows first to last, each followed by CR LF, over what text held; length gets their length.
void writeBlock(RowLines& lines, std::string& text, std::size_t& length, int first, int last) {
    LineOut out(text, length);
    for (int r = first; r < last; ++r) {
        lines.write(out, r);
        out.append("\r\n");
    }
    out.finish();
}

// A big table's rows turned into text a block at a time, the blocks handed over in order. Threads of
// its own make blocks, and so does the thread that hands them over while the next one is not ready: as
// many threads as processors, none of them left to wait while another has no processor. Each keeps its
// line writer (and the float texts it has met) from block to block; the rows only read the grid. The
// blocks are made a few ahead of the one handed over, in texts that are used again and again, so that
// their memory is made only once.
class BlockLines {
public:
    // threads: the threads that make blocks, the one that hands them over included.
    BlockLines(const TableGrid& grid, int rowsPerBlock, unsigned threads)
        : grid_(grid),
          rows_(grid.rowCount()),
          rowsPerBlock_(rowsPerBlock),
          blockCount_((rows_ + rowsPerBlock - 1) / rowsPerBlock),
          slots_(2 * threads),
          ownLines_(grid, true) {
        try {
            for (unsigned t = 1; t < threads; ++t) threads_.emplace_back([this] { work(); });
        } catch (...) {
            stop();
            throw;
        }
    }
    ~BlockLines() { stop(); }
    BlockLines(const BlockLines&) = delete;
    BlockLines& operator=(const BlockLines&) = delete;

    int blockCount() const { return blockCount_; }

    // The text of a block, once it is made, making blocks meanwhile; blocks are asked for in order, each
    // once, and the text is the caller's until release.
    std::string_view wait(int block) {
        Slot& slot = slotOf(block);
        std::unique_lock lock(mutex_);
        while (!slot.ready && !failure_) {
            if (!makeNext(lock, ownLines_)) changed_.wait(lock);
        }
        if (failure_) std::rethrow_exception(failure_);
        return std::string_view(slot.text.data(), slot.length);
    }
    void release(int block) {
        {
            std::lock_guard lock(mutex_);
            slotOf(block).ready = false;
            ++released_;
        }
        changed_.notify_all();
    }

private:
    struct Slot {
        std::string text;  // the block's text and room to spare
        std::size_t length = 0;
        bool ready = false;
    };

    Slot& slotOf(int block) { return slots_[static_cast<std::size_t>(block) % slots_.size()]; }

    // Makes the next block when there is one and its slot is free (a block goes into the slot of the one
    // as many blocks before it, once that is released); false when there is none to make now. Called
    // with the lock held, which is given up while the rows are written.
    bool makeNext(std::unique_lock<std::mutex>& lock, RowLines& lines) {
        if (stopped_ || next_ == blockCount_ || next_ >= released_ + static_cast<int>(slots_.size()))
            return false;
        const int block = next_++;
        Slot& slot = slotOf(block);
        lock.unlock();
        const int first = block * rowsPerBlock_;
        writeBlock(lines, slot.text, slot.length, first, std::min(rows_, first + rowsPerBlock_));
        lock.lock();
        slot.ready = true;
        changed_.notify_all();
        return true;
    }

    void work() {
        std::unique_lock lock(mutex_, std::defer_lock);
        try {
            RowLines lines(grid_, true);
            lock.lock();
            while (!stopped_ && next_ < blockCount_) {
                if (!makeNext(lock, lines)) changed_.wait(lock);
            }
        } catch (...) {
            if (!lock.owns_lock()) lock.lock();
            if (!failure_) failure_ = std::current_exception();
            changed_.notify_all();
        }
    }

    // Ends the threads, also when blocks are left unmade (an error while handing them over).
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }

    const TableGrid& grid_;
    const int rows_;
    const int rowsPerBlock_;
    const int blockCount_;
    std::vector<Slot> slots_;
    RowLines ownLines_;  // the line writer of the thread that hands the blocks over
    std::mutex mutex_;
    std::condition_variable changed_;
    int next_ = 0;      // the next block to make
    int released_ = 0;  // blocks handed over and released
    bool stopped_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;  // last: they use all of the above
};

// Every row's line followed by CR LF, the caption row first. A big table's rows are made on as many
// threads as there are processors (up to four).
void writeAll(const TableGrid& grid, LineOut& out, Progress& progress) {
    const int rows = grid.rowCount();
    progress.setMaximum(rows - 1);
    const int columns = std::max(grid.columnCount(), 1);
    // About 65,000 cells a block: the less memory the blocks take, the less of it is fresh (which is dear
    // to come by on some systems), and the sooner the first block is ready.
    const int rowsPerBlock = std::max(64, (1 << 16) / columns);
    const unsigned threads = std::min(4u, std::thread::hardware_concurrency());
    if (threads < 2 || rows < 2 * rowsPerBlock) {
        RowLines lines(grid, true);
        for (int r = 0; r < rows; ++r) {
            progress.setPosition(r);
            lines.write(out, r);
            out.append("\r\n");
        }
        out.finish();
        return;
    }
    BlockLines blocks(grid, rowsPerBlock, threads);
    progress.setPosition(0);
    for (int block = 0; block < blocks.blockCount(); ++block) {
        out.appendPiece(blocks.wait(block));
        blocks.release(block);
        progress.setPosition(std::min(rows - 1, (block + 1) * rowsPerBlock));
    }
    out.finish();
}

}  // namespace

void appendCsvRowLine(std::string& out, const TableGrid& grid, int row) {
    LineOut line(out);
    RowLines(grid).write(line, row);
    line.finish();
}

std::string csvRowLine(const TableGrid& grid, int row) {
    std::string line;
    appendCsvRowLine(line, grid, row);
    // The line was given room for its longest numbers; many lines kept at once should not keep that.
    line.shrink_to_fit();
    return line;
}

std::vector<std::string> exportAllLines(const TableGrid& grid, Progress& progress) {
    const int rows = grid.rowCount();
    progress.setMaximum(rows - 1);
    std::vector<std::string> lines(static_cast<std::size_t>(rows));
    RowLines writer(grid, true);
    // Each line is made in one string with room to spare and kept in one of its own length.
    std::string scratch;
    for (int r = 0; r < rows; ++r) {
        progress.setPosition(r);
        scratch.clear();
        LineOut line(scratch);
        writer.write(line, r);
        line.finish();
        lines[static_cast<std::size_t>(r)] = scratch;
    }
    return lines;
}

std::string exportAllText(const TableGrid& grid, Progress& progress) {
    std::string text;
    // Rows of a table are much alike in length: room for all of them at the rate of the first few saves
    // most regrowing of a text that may run to hundreds of megabytes.
    const int rows = grid.rowCount();
    if (rows > 64) {
        RowLines sample(grid);
        LineOut out(text);
        for (int r = 1; r <= 16; ++r) sample.write(out, r);
        out.finish();
        text.reserve((text.size() + 32) / 16 * static_cast<std::size_t>(rows) * 17 / 16);
        text.clear();
    }
    LineOut out(text);
    writeAll(grid, out, progress);
    return text;
}

void exportAll(const TableGrid& grid, const std::function<void(std::string_view)>& write,
               Progress& progress) {
    LineOut out(write);
    writeAll(grid, out, progress);
}

std::vector<std::string> exportSelectedLines(TableGrid& grid, Progress& progress) {
    std::vector<std::string> lines;
    const int rows = grid.rowCount();
    progress.setMaximum(rows);
    for (int r = 1; r < rows; ++r) {
        progress.setPosition(r);
        if (!grid.rowHasMarks(r)) continue;
        bool selected = false;
        for (int c = 2; c < grid.columnCount(); ++c) {
            if (!grid.isMarked(c, r)) continue;
            grid.setMarked(c, r, false);
            selected = true;
        }
        if (selected) lines.push_back(csvRowLine(grid, r));
    }
    return lines;
}

void importCsvLines(TableGrid& grid, const std::vector<std::string>& lines, Progress& progress) {
    const int count = static_cast<int>(lines.size());
    grid.setRowCount(std::max(count, 2));
    if (count < 2) grid.clearRow(1);
    progress.setMaximum(std::max(count - 1, 0));
    for (int r = 1; r < count; ++r) {
        progress.setPosition(r);
        putCommaTextIntoRow(grid, r, lines[static_cast<std::size_t>(r)]);
    }
}

void importCsvText(TableGrid& grid, std::string_view text, Progress& progress) {
    importCsvLines(grid, splitLines(text), progress);
}

}  // namespace rokkel
