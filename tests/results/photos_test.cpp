// Result photos: any picture file stored byte for byte and shown again; the
// slot flags; what a missing row, a NULL, a non-picture and corrupt bytes do.
#include "resultfixture.h"

#include "platform/sql/save.h"
#include "results/clsimages.h"

using namespace resulttest;
using results::ShownPhoto;

namespace {

// A photo stored as a result save stores it: in a save.
using PhotoSlot = void (*)(sql::Save&, const QString&, const QString&);
void store(ResultDesk& d, PhotoSlot slot, const QString& request, const QString& path) {
  sql::runSave(d.conn(), [&](sql::Save& s) { slot(s, request, path); });
}

}  // namespace

TEST(ResultPhotos, PicturesOfEveryFormatAreStoredUnchangedAndShown) {
  ResultDesk d;
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum) VALUES ('R-D')"));
  results::clsImages images(d.conn());
  for (const char* format : {"JPEG", "PNG", "GIF", "BMP"}) {
    SCOPED_TRACE(format);
    QByteArray bytes;
    const QString path = d.picture(QStringLiteral("photo.%1").arg(QString::fromLatin1(format).toLower()), format, &bytes);
    store(d, results::clsImages::SavePhoto, QStringLiteral(" R-D "), path);
    EXPECT_EQ(d.result(QStringLiteral("R-D"))->value(QStringLiteral("Photo")).toByteArray(), bytes);
    const ShownPhoto shown = images.GetPhoto(QStringLiteral("R-D"));
    EXPECT_EQ(shown.state, ShownPhoto::Picture);
    EXPECT_EQ(shown.image.size(), qstrcmp(format, "GIF") == 0 ? QSize(1, 1) : QSize(40, 30));
  }
  EXPECT_EQ(d.result(QStringLiteral("R-D"))->text(QStringLiteral("PhotoStat1")), "X");
}

TEST(ResultPhotos, SecondPhotoSetsTheFirstFlagAndTheThirdTheSecond) {
  ResultDesk d;
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum) VALUES ('R-H')"));
  results::clsImages images(d.conn());
  store(d, results::clsImages::SavePhoto1, QStringLiteral("R-H"), d.picture(QStringLiteral("b.png"), "PNG"));
  auto r = d.result(QStringLiteral("R-H"));
  EXPECT_EQ(r->text(QStringLiteral("PhotoStat1")), "X");
  EXPECT_TRUE(r->isNull(QStringLiteral("PhotoStat2")));
  EXPECT_TRUE(r->isNull(QStringLiteral("Photo")));
  store(d, results::clsImages::SavePhoto2, QStringLiteral("R-H"), d.picture(QStringLiteral("c.png"), "PNG"));
  EXPECT_EQ(d.result(QStringLiteral("R-H"))->text(QStringLiteral("PhotoStat2")), "X");
  EXPECT_EQ(images.GetPhoto2(QStringLiteral("R-H")).state, ShownPhoto::Picture);
}

TEST(ResultPhotos, NoRowNullNonPictureAndCorruptBytes) {
  ResultDesk d;
  results::clsImages images(d.conn());
  // No result row: nothing is stored, nothing shown.
  store(d, results::clsImages::SavePhoto, QStringLiteral("R-D"), d.picture(QStringLiteral("a.png"), "PNG"));
  EXPECT_FALSE(d.result(QStringLiteral("R-D")));
  EXPECT_EQ(images.GetPhoto(QStringLiteral("R-D")).state, ShownPhoto::Nothing);
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum) VALUES ('R-D')"));
  EXPECT_EQ(images.GetPhoto(QStringLiteral("R-D")).state, ShownPhoto::Nothing);
  // A file that is no picture is refused, naming it.
  const QString text = d.file(QStringLiteral("notes.txt"), "just some text");
  try {
    store(d, results::clsImages::SavePhoto, QStringLiteral("R-D"), text);
    ADD_FAILURE() << "a text file was taken as a photo";
  } catch (const results::PhotoRefused& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("notes.txt")));
  }
  EXPECT_TRUE(d.result(QStringLiteral("R-D"))->isNull(QStringLiteral("Photo")));
  // Stored bytes that cannot be decoded stay stored and say so.
  const QByteArray corrupt = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET Photo = ? WHERE RequestNum = 'R-D'"), {corrupt});
  EXPECT_EQ(images.GetPhoto(QStringLiteral("R-D")).state, ShownPhoto::Undecodable);
  EXPECT_EQ(d.result(QStringLiteral("R-D"))->value(QStringLiteral("Photo")).toByteArray(), corrupt);
}
