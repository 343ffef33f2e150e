#include "results/clsimages.h"

#include "platform/sql/connection.h"
#include "platform/vb/runtime.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace results {

namespace {

const char* const kPhotoColumns[] = {"Photo", "Photo1", "Photo2"};

QString photoColumn(int slot) {
  if (slot < 0 || slot > 2) throw std::out_of_range("photo slot");
  return QString::fromLatin1(kPhotoColumns[slot]);
}

}  // namespace

bool clsImages::IsPicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
  return format == "bmp" || format == "jpeg" || format == "jpg" || format == "png" || format == "gif";
}

QByteArray clsImages::ReadPictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw PhotoRefused(QStringLiteral("The photo %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  const QByteArray bytes = file.readAll();
  if (!IsPicture(bytes))
    throw PhotoRefused(QStringLiteral("The file %1 is not a picture (BMP, JPEG, PNG or GIF).").arg(QDir::toNativeSeparators(path)));
  return bytes;
}

void clsImages::store(const QString& RequestNum, int slot, const QByteArray& bytes) {
  const QString column = photoColumn(slot);
  const QString flag = slot == 2 ? QStringLiteral("PhotoStat2") : QStringLiteral("PhotoStat1");
  m_c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET ") + column + QStringLiteral(" = ?, ") + flag +
                  QStringLiteral(" = 'X' WHERE RequestNum = ?"),
              {bytes, vb::Trim(RequestNum)});
}

QByteArray clsImages::bytes(const QString& RequestNum, int slot) {
  const QString column = photoColumn(slot);
  const sql::Rows rows = m_c.call(QStringLiteral("Clinical_Area..sp_GetResultPhoto"), {RequestNum});
  if (rows.empty() || rows.front().isNull(column)) return QByteArray();
  return rows.front().value(column).toByteArray();
}

ShownPhoto clsImages::show(const QString& RequestNum, int slot) {
  const QByteArray stored = bytes(RequestNum, slot);
  ShownPhoto shown;
  if (stored.isEmpty()) return shown;
  shown.image = QImage::fromData(stored);
  shown.state = shown.image.isNull() ? ShownPhoto::Undecodable : ShownPhoto::Picture;
  return shown;
}

}  // namespace results
