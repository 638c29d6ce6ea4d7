#pragma once

#include <QLineEdit>

namespace qb {

// A single-line edit with a 1-pixel border and no inner margins, so that the sheet's narrow
// boxes (two digits in 10 dialog units, five in 20) show their values whole. The border is drawn
// last, over the text, so a value too wide for its box never paints over it.
class EditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditBox(QWidget* parent = nullptr);

  // The width the text can take without scrolling.
  int TextWidthAvailable() const;

  static constexpr int kBorder = 1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateColours();
};

}  // namespace qb
