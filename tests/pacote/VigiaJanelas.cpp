// Vigia das janelas, para o teste do pacote: carregado no programa instalado por QT_QPA_GENERIC_PLUGINS, escreve na
// saída padrão "janela NOME" (o objectName) de cada janela que aparece. Sem tela (offscreen) não há outro jeito de
// ver de fora do processo qual janela está aberta, e o programa não sabe deste vigia.
#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>

namespace {

class Vigia : public QObject
{
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow()) {
            std::fputs(("janela " + objeto->objectName() + "\n").toUtf8().constData(), stdout);
            std::fflush(stdout);
        }
        return false;
    }
};

} // namespace

class VigiaJanelas : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "vigia.json")
public:
    QObject* create(const QString&, const QString&) override
    {
        auto* vigia = new Vigia;
        QCoreApplication::instance()->installEventFilter(vigia);
        return vigia;
    }
};

#include "VigiaJanelas.moc"
