/*
 * Measures a grid against a printer and paints it page by page. The constructor works out the
 * padding, row height and column widths in printer pixels and splits the grid into pages once.
 * paint walks those pages, and printGrid opens a painter on the printer around the whole run. The
 * layout holds a reference to the grid, so the grid must outlive it.
 */
#include "spells/gridprinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "platform/qttext.h"
#include "table/tablegrid.h"
#include "util/error.h"

namespace rokkel {

GridPrinter::GridPrinter(const TableGrid& grid, QPrinter& printer, const QFont& font)
    : grid_(grid), font_(font), captionFont_(font) {
    captionFont_.setBold(true);
    const QFontMetrics metrics(font_, &printer);
    const QFontMetrics captionMetrics(captionFont_, &printer);
    // About half a millimetre around every text.
    padding_ = std::max(1, printer.resolution() / 50);
    // Caption rows and data rows share one height, the taller of the two fonts, because
    // layoutGridPages takes a single row height.
    rowHeight_ = std::max(metrics.height(), captionMetrics.height()) + 2 * padding_;

    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    pageWidth_ = page.width();
    columnWidths_.assign(static_cast<std::size_t>(grid.columnCount()), 0);
    std::string text;
    for (int c = 0; c < grid.columnCount(); ++c) {
        // A column's width starts from its caption measured in bold; empty cells are not measured.
        int width = captionMetrics.horizontalAdvance(toQt(grid.text(c, 0)));
        for (int r = 1; r < grid.rowCount(); ++r) {
            text.clear();
            grid.appendText(text, c, r);
            if (!text.empty()) width = std::max(width, metrics.horizontalAdvance(toQt(text)));
        }
        // Capping the width at the page's width means layoutGridPages never sees a column wider
        // than the page.
        columnWidths_[static_cast<std::size_t>(c)] = std::min(width + 2 * padding_, pageWidth_);
    }
    pages_ = layoutGridPages(columnWidths_, grid.rowCount() - 1, rowHeight_, pageWidth_, page.height());
}

void GridPrinter::paint(QPainter& painter, QPrinter& printer) const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // painter.begin started the first page, so a new page is started only between pages.
        if (i > 0) printer.newPage();
        paintPage(painter, pages_[i]);
    }
}

void GridPrinter::paintPage(QPainter& painter, const GridPage& page) const {
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    int x = 0;
    for (int c = page.firstColumn; c < page.endColumn; ++c) {
        const int width = columnWidths_[static_cast<std::size_t>(c)];
        int y = 0;
        // Each cell draws at the current y and then moves y down one row, so the caption sits at
        // the top and the page's data rows follow it.
        auto cell = [&](int row, const QFont& font, bool shaded) {
            const QRect rect(x, y, width, rowHeight_);
            if (shaded) painter.fillRect(rect, QColor(224, 224, 224));
            painter.drawRect(rect);
            painter.setFont(font);
            painter.drawText(rect.adjusted(padding_, 0, -padding_, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             toQt(grid_.text(c, row)));
            y += rowHeight_;
        };
        cell(0, captionFont_, true);
        for (int r = page.firstRow; r < page.endRow; ++r) cell(r, font_, false);
        x += width;
    }
    painter.restore();
}

void printGrid(const TableGrid& grid, QPrinter& printer, const QFont& font) {
    const GridPrinter layout(grid, printer, font);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("The printer \"" + fromQt(printer.printerName()) + "\" could not be started.");
    layout.paint(painter, printer);
    painter.end();
}

}  // namespace rokkel
