// A second program for the end-to-end tests: a small window that, when pressed, drags the files
// named on its command line, as a file manager does. It prints what the drop's target made of it
// ("copy", "link", "move" or "ignored"), and ends a while later.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

class DragSource : public QLabel {
 public:
  explicit DragSource(QList<QUrl> urls)
      : QLabel(QStringLiteral("drag me")), urls_(std::move(urls)) {
    setWindowTitle(QStringLiteral("quillbrook-drag-source"));
    setAlignment(Qt::AlignCenter);
    setFixedSize(120, 80);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setUrls(urls_);
    drag->setMimeData(data);
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    const char* said = done == Qt::CopyAction   ? "copy"
                       : done == Qt::LinkAction ? "link"
                       : done == Qt::MoveAction ? "move"
                                                : "ignored";
    std::printf("%s\n", said);
    std::fflush(stdout);
    // The target asks for the files after the drop: a file manager stays to answer, and so does
    // this, for a while.
    QTimer::singleShot(10000, qApp, &QApplication::quit);
  }

 private:
  QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QList<QUrl> urls;
  for (const QString& argument : QApplication::arguments().mid(1)) {
    urls.append(QUrl::fromLocalFile(argument));
  }
  DragSource source(urls);
  source.move(0, 0);
  source.show();
  return QApplication::exec();
}
