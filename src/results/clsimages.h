#pragma once
// The photos of a result: up to three pictures kept in the request's result
// row (Photo, Photo1, Photo2) exactly as their files were on disk, shown
// again decoded from memory. Only pictures (BMP, JPEG, PNG, GIF) are taken,
// of any size; a stored photo that cannot be decoded stays stored.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QList>
#include <map>
#include <stdexcept>

namespace sql {
class Connection;
class Save;
}

namespace results {

// A picked file that cannot be stored; the text names the file.
class PhotoRefused : public std::runtime_error {
public:
  explicit PhotoRefused(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
  const QString& text() const { return m_text; }

private:
  QString m_text;
};

// What a photo box shows.
struct ShownPhoto {
  enum State { Nothing, Picture, Undecodable } state = Nothing;
  QImage image;
};

inline const QString kPhotoCannotBeShown = QStringLiteral("Photo cannot be shown");

class clsImages {
public:
  explicit clsImages(sql::Connection& c) : m_c(c) {}

  // Reads the whole file; throws PhotoRefused when it cannot be read or is
  // no picture of the kinds the forms take.
  static QByteArray ReadPictureFile(const QString& path);
  // Whether the bytes are a picture of a kind the forms take.
  static bool IsPicture(const QByteArray& bytes);

  // Store the picked file in slot 0, 1 or 2 of the request's result row (the
  // first and second set PhotoStat1, the third PhotoStat2), in the save that
  // writes the result. A request without a result row stores nothing.
  static void SavePhoto(sql::Save& s, const QString& RequestNum, const QString& path) { store(s, RequestNum, 0, ReadPictureFile(path)); }
  static void SavePhoto1(sql::Save& s, const QString& RequestNum, const QString& path) { store(s, RequestNum, 1, ReadPictureFile(path)); }
  static void SavePhoto2(sql::Save& s, const QString& RequestNum, const QString& path) { store(s, RequestNum, 2, ReadPictureFile(path)); }
  // Answers false when there was a photo to store and no result row took it:
  // a save that has just written the row must not go on as if it had.
  static bool store(sql::Save& s, const QString& RequestNum, int slot, const QByteArray& bytes);
  // Several slots at once, in one statement: the row is written once, not
  // once a photo.
  static bool store(sql::Save& s, const QString& RequestNum, const std::map<int, QByteArray>& photos);

  ShownPhoto GetPhoto(const QString& RequestNum) { return show(RequestNum, 0); }
  ShownPhoto GetPhoto1(const QString& RequestNum) { return show(RequestNum, 1); }
  ShownPhoto GetPhoto2(const QString& RequestNum) { return show(RequestNum, 2); }
  ShownPhoto show(const QString& RequestNum, int slot);

  // The stored bytes of a slot; empty when none.
  QByteArray bytes(const QString& RequestNum, int slot);

  // Several slots from one read of the row: a form shows all its photos at
  // once, and each read brings every photo of the request.
  std::map<int, ShownPhoto> show(const QString& RequestNum, const QList<int>& slots);

private:
  sql::Connection& m_c;
};

}  // namespace results
