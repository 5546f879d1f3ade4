#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/progress.h"

namespace rokkel {

class TableGrid;

// The file the CSV import reads, from the current directory.
inline constexpr std::string_view kCsvImportFileName = "Mirvane KOV.csv";

// The line of a grid row: its cells from column 0 to the last, in comma text. Row 0 gives the caption line.
std::string csvRowLine(const TableGrid& grid, int row);
void appendCsvRowLine(std::string& out, const TableGrid& grid, int row);

// Every row's line, the caption row first.
std::vector<std::string> exportAllLines(const TableGrid& grid, Progress& progress = noProgress());
// The file Export All writes: every row's line, the caption row first, each ending in CR LF.
std::string exportAllText(const TableGrid& grid, Progress& progress = noProgress());
// The same text handed to write a piece at a time, in order, for a file or a pipe that takes it as it
// comes instead of holding all of it.
void exportAll(const TableGrid& grid, const std::function<void(std::string_view)>& write,
               Progress& progress = noProgress());

// The lines of the data rows that hold a mark in columns 2 and beyond (a mark on the key cell alone does
// not count); those marks are taken away. Other marks stay for the caller to clear once the file is out.
std::vector<std::string> exportSelectedLines(TableGrid& grid, Progress& progress = noProgress());

// Reads the lines of a CSV file back into the grid: line r goes into row r, the caption line 0 is skipped,
// and the grid keeps exactly the rows the file has lines for. The columns stay. A file of fewer than two
// lines leaves one empty data row, as Empty table does, so that the grid never loses its last data row.
void importCsvLines(TableGrid& grid, const std::vector<std::string>& lines,
                    Progress& progress = noProgress());
// The same for the text of a whole CSV file (lines ending in CR LF, LF or CR).
void importCsvText(TableGrid& grid, std::string_view text, Progress& progress = noProgress());

}  // namespace rokkel
