#include "window_style.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>

#include <memory>

#include "program_icon.h"

namespace {

// One of Qt's arrows, read in the sizes a request needs: at 16 px, the size a
// tool button shows it at on a screen of ratio 1, the 16-px drawing alone;
// for anything else all three, and from them what Qt's own icon would give.
// Qt picks the drawing of the size asked for where there is one, so the 16-px
// requests are answered alike either way.
class ArrowEngine : public QIconEngine {
public:
    explicit ArrowEngine(QString side) : drawings_(std::make_shared<Drawings>(std::move(side))) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As Qt's own icon paints: the drawing for the device's pixels.
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaled(rect.size() * ratio, mode, state, ratio));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Qt's icon gives the size of the drawing it would return.
        return pixmap(size, mode, state).size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon(size, 1.0).pixmap(size, 1.0, mode, state);
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        drawings_->all().addPixmap(pixmap, mode, state);
        drawings_->grown = true;
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        drawings_->all().addFile(fileName, size, mode, state);
        drawings_->grown = true;
    }

    QString key() const override { return QStringLiteral("QPixmapIconEngine"); }

    // Written as Qt's own icon writes its drawings, after the engine's name.
    bool write(QDataStream& out) const override
    {
        QByteArray written;
        {
            QDataStream stream(&written, QIODevice::WriteOnly);
            stream.setVersion(out.version());
            stream << drawings_->all();
        }
        QDataStream stream(written);
        stream.setVersion(out.version());
        QString key;
        stream >> key;
        const qint64 at = stream.device()->pos();
        return out.writeRawData(written.constData() + at, int(written.size() - at)) == written.size() - at;
    }

    QIconEngine* clone() const override
    {
        auto* copy = new ArrowEngine(*this);
        // A copy that is added to is another icon.
        copy->drawings_ = std::make_shared<Drawings>(*drawings_);
        return copy;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawings_->all().availableSizes(mode, state);
    }

    bool isNull() override { return false; }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return scaled(size, mode, state, scale);
    }

    void virtual_hook(int id, void* data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto* argument = static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            argument->pixmap = scaled(argument->size, argument->mode, argument->state, argument->scale);
        } else if (id == QIconEngine::IsNullHook) {
            *static_cast<bool*>(data) = false;
        } else {
            QIconEngine::virtual_hook(id, data);
        }
    }

private:
    struct Drawings {
        explicit Drawings(QString side) : side(std::move(side)) {}
        QIcon& small()
        {
            if (read < 1)
                readUpTo(1);
            return icon;
        }
        QIcon& all()
        {
            readUpTo(3);
            return icon;
        }
        void readUpTo(int count)
        {
            static constexpr int sizes[] = {16, 32, 128};
            for (; read < count; ++read)
                icon.addPixmap(QPixmap::fromImage(readPng(
                    QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(side).arg(sizes[read]))));
        }

        QString side;
        QIcon icon;
        int read = 0;
        bool grown = false;
    };

    QIcon& icon(const QSize& size, qreal scale)
    {
        return size == QSize(16, 16) && scale == 1.0 && !drawings_->grown ? drawings_->small() : drawings_->all();
    }

    // A drawing for size device pixels at scale: the icon's own, asked for
    // the same logical size (size / scale rounds back to it for any scale
    // from 1 up).
    QPixmap scaled(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
    {
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        const QSize logical(qRound(size.width() / scale), qRound(size.height() / scale));
        return icon(size, scale).pixmap(logical, scale, mode, state);
    }

    std::shared_ptr<Drawings> drawings_;
};

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // A message box asks without an option; other icons may depend on the
    // widget (its direction, for the arrows) and are not kept.
    if ((icon == SP_ArrowLeft || icon == SP_ArrowRight) && !themeHasArrow(icon))
        return builtInArrow(icon);
    const bool boxIcon = icon == SP_MessageBoxInformation || icon == SP_MessageBoxWarning
                         || icon == SP_MessageBoxCritical || icon == SP_MessageBoxQuestion;
    if (!boxIcon || option)
        return QProxyStyle::standardIcon(icon, option, widget);
    auto kept = boxIcons_.constFind(icon);
    if (kept == boxIcons_.constEnd())
        kept = boxIcons_.insert(icon, QProxyStyle::standardIcon(icon, option, widget));
    return *kept;
}

bool WindowStyle::themeHasArrow(StandardPixmap arrow)
{
    // Where Qt's style would take the icon theme's arrows, it still does.
    return QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()
           && !QIcon::fromTheme(QString::fromLatin1(arrow == SP_ArrowLeft ? "go-previous" : "go-next")).isNull();
}

QIcon WindowStyle::builtInArrow(StandardPixmap arrow)
{
    // Qt's own drawings, read as what they are, when they are first needed.
    return QIcon(new ArrowEngine(QString::fromLatin1(arrow == SP_ArrowLeft ? "left" : "right")));
}
