/*
 * Holds a named table of text records in memory, with a cursor and a browse, edit or insert state.
 * Edits go to a buffer that edit fills from the current record, or empties when there are none,
 * and post writes back or appends; moves and close post a pending edit first. Integer fields are
 * checked and rewritten as they are stored. Each change of state or position calls the listener
 * through changed, unless disableControls calls outnumber enableControls, and errors are thrown as
 * Error with the dataset's name in front.
 */
#include "platform/recorddataset.h"

#include <stdexcept>

#include "util/error.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// Only ASCII letters are compared without regard to case; every other byte must be equal.
bool sameFieldName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// storedText returns a reference, so its out-of-range answer needs an object that outlives the
// call.
const std::string kEmpty;

}  // namespace

RecordDataset::RecordDataset(std::string name) : name_(std::move(name)) {}

void RecordDataset::fail(const std::string& message) const {
    throw Error(name_ + ": " + message);
}

void RecordDataset::setFields(std::vector<FieldSpec> fields) {
    if (active()) fail("Cannot perform this operation on an open dataset");
    // Records are dropped with the old fields, as their cells were laid out for them.
    fields_ = std::move(fields);
    records_.clear();
}

std::optional<int> RecordDataset::findField(std::string_view fieldName) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (sameFieldName(fields_[i].name, fieldName)) return static_cast<int>(i);
    return std::nullopt;
}

void RecordDataset::open() {
    if (active()) return;
    state_ = State::Browse;
    // An empty set opens with the cursor at -1 and both bof and eof set.
    cursor_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    changed();
}

void RecordDataset::close() {
    if (!active()) return;
    // A pending edit or insert is posted, not lost, before the set closes.
    checkBrowseMode();
    state_ = State::Inactive;
    cursor_ = -1;
    eof_ = bof_ = true;
    changed();
}

void RecordDataset::checkActive() const {
    if (!active()) fail("Cannot perform this operation on a closed dataset");
}

void RecordDataset::checkEditing() const {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) fail("Dataset not in edit or insert mode");
}

int RecordDataset::recordCount() const {
    checkActive();
    return static_cast<int>(records_.size());
}

int RecordDataset::currentIndex() const {
    return active() ? cursor_ : -1;
}

void RecordDataset::checkBrowseMode() {
    if (state_ == State::Edit || state_ == State::Insert) post();
}

void RecordDataset::appendRecord(const std::vector<std::string>& texts) {
    checkActive();
    checkBrowseMode();
    // Missing texts leave their fields empty and extra texts are ignored, so with three fields
    // {"a"} gives {"a", "", ""}; a text that fails integer conversion throws before anything is
    // appended.
    Record record(fields_.size());
    for (std::size_t i = 0; i < texts.size() && i < fields_.size(); ++i)
        record[i] = converted(static_cast<int>(i), texts[i]);
    records_.push_back(std::move(record));
    cursor_ = static_cast<int>(records_.size()) - 1;
    eof_ = bof_ = false;
    changed();
}

void RecordDataset::first() {
    checkActive();
    checkBrowseMode();
    cursor_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    changed();
}

void RecordDataset::last() {
    checkActive();
    checkBrowseMode();
    cursor_ = static_cast<int>(records_.size()) - 1;
    // The cursor lands on the last record with eof set; on an empty set the cursor is -1 and bof
    // is set too.
    eof_ = true;
    bof_ = records_.empty();
    changed();
}

void RecordDataset::next() {
    checkActive();
    checkBrowseMode();
    bof_ = false;
    // At the last record the cursor stays where it is and only eof changes.
    if (cursor_ + 1 < static_cast<int>(records_.size())) {
        ++cursor_;
        eof_ = false;
    } else {
        eof_ = true;
    }
    changed();
}

void RecordDataset::moveTo(int recordIndex) {
    checkActive();
    // An out-of-range index returns before any pending edit is posted, so it neither moves the
    // cursor nor commits anything.
    if (recordIndex < 0 || recordIndex >= static_cast<int>(records_.size())) return;
    checkBrowseMode();
    cursor_ = recordIndex;
    bof_ = eof_ = false;
    changed();
}

void RecordDataset::edit() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) return;
    if (records_.empty()) {
        // Nothing to edit: a new record is started, stored at the end when it is posted.
        editBuffer_.assign(fields_.size(), std::string());
        state_ = State::Insert;
    } else {
        // Editing works on a copy, so cancel drops the changes without touching the stored record.
        editBuffer_ = records_[static_cast<std::size_t>(cursor_)];
        state_ = State::Edit;
    }
    changed();
}

void RecordDataset::post() {
    checkEditing();
    if (state_ == State::Insert) {
        // An insert appends the buffer and moves the cursor onto the new record.
        records_.push_back(std::move(editBuffer_));
        cursor_ = static_cast<int>(records_.size()) - 1;
        eof_ = bof_ = false;
    } else {
        records_[static_cast<std::size_t>(cursor_)] = std::move(editBuffer_);
    }
    editBuffer_.clear();
    state_ = State::Browse;
    changed();
}

void RecordDataset::cancel() {
    if (state_ != State::Edit && state_ != State::Insert) return;
    editBuffer_.clear();
    state_ = State::Browse;
    changed();
}

const RecordDataset::Record* RecordDataset::currentRecord() const {
    // While editing, reads see the buffer, so values given to setText show before they are posted.
    if (state_ == State::Edit || state_ == State::Insert) return &editBuffer_;
    if (cursor_ < 0) return nullptr;
    return &records_[static_cast<std::size_t>(cursor_)];
}

int RecordDataset::fieldIndex(std::string_view fieldName) const {
    const auto index = findField(fieldName);
    if (!index) fail("Field '" + std::string(fieldName) + "' not found");
    return *index;
}

std::string RecordDataset::text(std::string_view fieldName) const {
    checkActive();
    return textAt(fieldIndex(fieldName));
}

std::string RecordDataset::textAt(int index) const {
    checkActive();
    // A bad index throws out_of_range here, while an unknown name in text throws Error through
    // fieldIndex.
    if (index < 0 || index >= fieldCount()) throw std::out_of_range("field index");
    const Record* record = currentRecord();
    return record ? (*record)[static_cast<std::size_t>(index)] : std::string();
}

std::string RecordDataset::converted(int index, std::string_view value) const {
    const FieldSpec& field = fields_[static_cast<std::size_t>(index)];
    // Text fields and empty values are stored as given; an integer value is parsed and written
    // back through decimalText.
    if (field.kind == FieldKind::Text || value.empty()) return std::string(value);
    const auto number = parseIntegerText(value);
    // The field's own conversion message, without the set's name in front.
    if (!number)
        throw Error("'" + std::string(value) + "' is not a valid integer value for field '" + field.name +
                    "'");
    return decimalText(*number);
}

void RecordDataset::setText(std::string_view fieldName, std::string_view value) {
    checkActive();
    const int index = fieldIndex(fieldName);
    // The name is checked before the mode, so an unknown field is reported even outside edit mode.
    checkEditing();
    editBuffer_[static_cast<std::size_t>(index)] = converted(index, value);
}

const std::string& RecordDataset::storedText(int recordIndex, int fieldIndex) const {
    // A row or column out of range reads as the empty string rather than throwing.
    if (recordIndex < 0 || recordIndex >= static_cast<int>(records_.size())) return kEmpty;
    const Record& record = records_[static_cast<std::size_t>(recordIndex)];
    if (fieldIndex < 0 || fieldIndex >= static_cast<int>(record.size())) return kEmpty;
    return record[static_cast<std::size_t>(fieldIndex)];
}

void RecordDataset::disableControls() {
    ++disabledCount_;
}

void RecordDataset::enableControls() {
    if (disabledCount_ == 0) return;
    // Calls nest: the enable that balances the last disable notifies once for everything changed
    // meanwhile, and extra enables are ignored.
    if (--disabledCount_ == 0) changed();
}

void RecordDataset::changed() {
    if (disabledCount_ == 0 && listener_) listener_();
}

}  // namespace rokkel
