// drag-source URL...
//   A window, "Drag source", 200 x 100 pixels, that starts a drag of the given URLs as
//   text/uri-list when the left mouse button goes down in it, offering a copy, a move or a
//   link, and proposing a move, as a file manager does with Shift held. It prints "ready"
//   once shown and then, when the drag ends, what the target made of it:
//
//     result: copy|move|link|ignore
//
//   and runs on, as the target may still fetch the data after the drop, until it is ended.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <iostream>

namespace {

const char* nameOf(Qt::DropAction action) {
    switch (action) {
        case Qt::CopyAction:
            return "copy";
        case Qt::MoveAction:
            return "move";
        case Qt::LinkAction:
            return "link";
        default:
            return "ignore";
    }
}

class DragSource final : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {
        setWindowTitle(QStringLiteral("Drag source"));
        resize(200, 100);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        const Qt::DropAction result =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
        std::cout << "result: " << nameOf(result) << std::endl;
    }

private:
    QList<QUrl> m_urls;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QList<QUrl> urls;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        urls.append(QUrl(argument));
    }
    DragSource source(urls);
    source.move(600, 400);
    source.show();
    std::cout << "ready" << std::endl;
    return QApplication::exec();
}
