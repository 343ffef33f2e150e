/*
 * Checks picture files, writes their bytes into the photo columns of a request's result row, and
 * reads them back as images. Writing goes through the caller's Save, so the photos belong to the
 * same save as the result. Reading calls one procedure that returns the whole row, from which the
 * wanted slots are picked and decoded.
 */
#include "results/clsimages.h"

#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace results {

namespace {

const char* const kPhotoColumns[] = {"Photo", "Photo1", "Photo2"};

// Every slot number passes through here before it reaches a column name; anything outside 0 to 2
// throws.
QString photoColumn(int slot) {
  if (slot < 0 || slot > 2) throw std::out_of_range("photo slot");
  return QString::fromLatin1(kPhotoColumns[slot]);
}

}  // namespace

// The format is detected from the content, so a file's extension plays no part. Detection doesn't
// decode the whole picture: a damaged one can pass here and later show as Undecodable.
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

bool clsImages::store(sql::Save& s, const QString& RequestNum, int slot, const QByteArray& bytes) {
  return store(s, RequestNum, {{slot, bytes}});
}

bool clsImages::store(sql::Save& s, const QString& RequestNum, const std::map<int, QByteArray>& photos) {
  // No photos means nothing could fail, so this answers true and runs no statement.
  if (photos.empty()) return true;
  QStringList sets;
  sql::Params values;
  // Placeholders and values are added in the same pass so they stay in step. The flags added below
  // carry no placeholder, which lets the request number follow as the last value.
  for (const auto& [slot, bytes] : photos) {
    sets << photoColumn(slot) + QStringLiteral(" = ?");
    values << bytes;
  }
  for (const auto& [slot, bytes] : photos) {
    // Slots 0 and 1 share PhotoStat1, and a column may be assigned only once in an UPDATE, hence
    // the check for duplicates. Slots 0, 1 and 2 together give three photo columns and two flags.
    const QString flag = slot == 2 ? QStringLiteral("PhotoStat2 = 'X'") : QStringLiteral("PhotoStat1 = 'X'");
    if (!sets.contains(flag)) sets << flag;
  }
  values << vb::Trim(RequestNum);
  // The count of changed rows tells whether a result row exists for the request.
  return s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE RequestNum = ?"),
                values) > 0;
}

namespace {

// Empty bytes leave the state at Nothing, so a form can tell a missing photo from one that is
// stored but can't be decoded.
ShownPhoto decoded(const QByteArray& stored) {
  ShownPhoto shown;
  if (stored.isEmpty()) return shown;
  shown.image = QImage::fromData(stored);
  shown.state = shown.image.isNull() ? ShownPhoto::Undecodable : ShownPhoto::Picture;
  return shown;
}

// A missing row and a NULL column both give empty bytes.
QByteArray slotBytes(const sql::Rows& rows, int slot) {
  const QString column = photoColumn(slot);
  if (rows.empty() || rows.front().isNull(column)) return QByteArray();
  return rows.front().value(column).toByteArray();
}

}  // namespace

QByteArray clsImages::bytes(const QString& RequestNum, int slot) {
  // Called only for its range check, so a wrong slot throws before the database is asked.
  photoColumn(slot);
  return slotBytes(m_c.call(QStringLiteral("Clinical_Area..sp_GetResultPhoto"), {RequestNum}), slot);
}

ShownPhoto clsImages::show(const QString& RequestNum, int slot) { return decoded(bytes(RequestNum, slot)); }

std::map<int, ShownPhoto> clsImages::show(const QString& RequestNum, const QList<int>& slots) {
  // All slots are checked before the read; one bad number means no result at all.
  for (const int slot : slots) photoColumn(slot);
  const sql::Rows rows = m_c.call(QStringLiteral("Clinical_Area..sp_GetResultPhoto"), {RequestNum});
  std::map<int, ShownPhoto> shown;
  for (const int slot : slots) shown[slot] = decoded(slotBytes(rows, slot));
  return shown;
}

}  // namespace results
