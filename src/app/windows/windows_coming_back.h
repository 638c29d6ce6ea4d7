#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QWidget;

namespace qb {

class DataSetDocument;
class WindowHost;
enum class WindowId;

// The windows that come back when the unit file on show at the last end is opened again. What
// takes long in making each (its entry's `prepare`: the unit table's values, the weapon list,
// the data check) is worked out on a thread of its own from the document, which is only read
// there, while the main window paints. The windows are then made on this thread in the order
// given, each once its work and that of every window before it are done, those ready together
// in one turn of the event loop. Destroying this waits for the threads still running and drops
// what they hand back: no window comes back after it.
class WindowsComingBack : public QObject {
 public:
  // What makes a window on the main thread, from work done beforehand.
  using Make = std::function<QWidget*(WindowHost&)>;
  // Makes and shows the window of `id`, by `make` (null: by its entry's own make).
  using Open = std::function<void(WindowId id, const Make& make)>;

  WindowsComingBack(std::shared_ptr<const DataSetDocument> document, std::vector<WindowId> ids,
                    Open open);
  ~WindowsComingBack() override;
  WindowsComingBack(const WindowsComingBack&) = delete;
  WindowsComingBack& operator=(const WindowsComingBack&) = delete;

  // The windows not made yet, in their order.
  std::vector<WindowId> Pending() const;
  bool Done() const { return next_ >= windows_.size(); }

 private:
  struct Window {
    WindowId id;
    bool ready = false;
    Make make;
    std::thread worker;
  };
  void Prepared(std::size_t index, Make make);
  // Opens the next windows whose work is done.
  void OpenNext();

  std::shared_ptr<const DataSetDocument> document_;
  std::vector<Window> windows_;
  std::size_t next_ = 0;
  Open open_;
};

}  // namespace qb
