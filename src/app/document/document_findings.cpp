/*
 * Runs the data check on an opened document, supplying the text conversions and file names that
 * the check takes from its caller.
 */
#include "app/document/document_findings.h"

#include <QString>

#include "app/document/export_decoder.h"
#include "app/document/folded_text.h"
#include "core/data/utf8_path.h"
#include "core/sheet/data_set_document.h"

namespace qb {

std::vector<Finding> CheckDocument(const DataSetDocument& document) {
  CheckTexts texts;
  texts.decode = ExportDecoder();
  texts.fold = [](std::string_view utf8) {
    // The size is passed along because a string_view need not end in a null character.
    return FoldedText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))
        .toStdString();
  };
  texts.unitFileName = Utf8FromPath(document.UnitFileOnDisk().filename());
  texts.weaponFileName = Utf8FromPath(document.WeaponFileOnDisk().filename());
  return CheckDataSet(document.Data(), document.UnitPictureFolder(), texts);
}

}  // namespace qb
