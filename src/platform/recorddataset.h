#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

// A record set addressed by field name: the main window keeps one behind its hidden record grid, and the
// server data editors, the name list generators and the export queue read and write its records.
//
// It has a cursor on a current record; Edit puts that record into editing, writes go to the record being
// edited, and the record is posted (stored) when the cursor moves, when the set closes, or on post().
// Field values are texts; an integer field takes a text by the integer text rule and keeps the number,
// an empty text clears it.
class RecordDataset {
public:
    enum class FieldKind { Integer, Text };
    struct FieldSpec {
        std::string name;
        FieldKind kind = FieldKind::Text;
    };
    enum class State { Inactive, Browse, Edit, Insert };

    explicit RecordDataset(std::string name = "ClientDataSet1");

    const std::string& name() const { return name_; }

    // The fields; they can only be defined while the set is closed. Opening keeps the records.
    void setFields(std::vector<FieldSpec> fields);
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const FieldSpec& fieldSpec(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    // The index of the field with this name (letter case ignored, as field names are), or nothing.
    std::optional<int> findField(std::string_view fieldName) const;

    void open();
    // Posts a record being edited, then closes.
    void close();
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Adds a record at the end with the given texts (field by field, missing ones empty), posts it and
    // makes it the current record. Fails like setText.
    void appendRecord(const std::vector<std::string>& texts);
    int recordCount() const;

    // Moving posts a record being edited first.
    void first();
    void last();
    // To the next record; at the last one the cursor stays there and eof() becomes true.
    void next();
    // To the record with this index (0-based), as a click on the record grid does.
    void moveTo(int recordIndex);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // The current record's index, or -1 when there is none (an empty set).
    int currentIndex() const;

    // Puts the current record into editing; on an empty set a new record is started instead.
    void edit();
    void post();
    // Drops the changes of the record being edited.
    void cancel();

    // The current record's value of a field as text (the record being edited while editing); an empty
    // text when there is no current record or the value is empty.
    std::string text(std::string_view fieldName) const;
    std::string textAt(int fieldIndex) const;
    // Writes a field of the record being edited.
    void setText(std::string_view fieldName, std::string_view value);
    // A stored record's value, for the record grid.
    const std::string& storedText(int recordIndex, int fieldIndex) const;

    // Freezes the controls that show the set (for a walk over all records) until the matching resume.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabledCount_ > 0; }
    // Called when the records, the cursor or the state changed, unless the controls are frozen; resuming
    // calls it once.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    using Record = std::vector<std::string>;
    void checkActive() const;
    void checkEditing() const;
    int fieldIndex(std::string_view fieldName) const;
    std::string converted(int fieldIndex, std::string_view value) const;
    void checkBrowseMode();
    const Record* currentRecord() const;
    void changed();
    [[noreturn]] void fail(const std::string& message) const;

    std::string name_;
    std::vector<FieldSpec> fields_;
    std::vector<Record> records_;
    State state_ = State::Inactive;
    int cursor_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    Record editBuffer_;
    int disabledCount_ = 0;
    std::function<void()> listener_;
};

// Keeps the controls of a record set frozen for a scope, resumed however the scope ends.
class FrozenControls {
public:
    explicit FrozenControls(RecordDataset& dataset) : dataset_(dataset) { dataset_.disableControls(); }
    ~FrozenControls() { dataset_.enableControls(); }
    FrozenControls(const FrozenControls&) = delete;
    FrozenControls& operator=(const FrozenControls&) = delete;

private:
    RecordDataset& dataset_;
};

}  // namespace rokkel
