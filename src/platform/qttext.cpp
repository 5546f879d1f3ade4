#include "platform/qttext.h"

#include <QFile>

namespace rokkel {

QString toQt(std::string_view bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string fromQt(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

QString pathToQt(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string pathFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace rokkel
