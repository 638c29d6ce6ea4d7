#pragma once

#include <QString>
#include <QWidget>

namespace qb {

// The etched frame of a group box, with its title on the top edge. Unlike QGroupBox it holds no
// children: the controls it encloses are its siblings, placed absolutely, and it lets every
// mouse event through to what lies under it.
class GroupFrame : public QWidget {
  Q_OBJECT
 public:
  explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

  QString Title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
};

}  // namespace qb
