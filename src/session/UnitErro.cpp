/*
 * Builds the fixed-layout dialog shown when the server connection fails: labels with the server
 * address and what to check, plus two buttons. Abortar sets m_abortou before rejecting. That lets
 * the caller tell it apart from closing the window, which also rejects but leaves the flag false.
 * Conectar only accepts.
 */
#include "UnitErro.h"

#include "ui/Edicao.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

TFormErro::TFormErro(const QString& ipServidor, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormErro"));
    setWindowTitle(QStringLiteral(".: Problema da Conexão :."));
    setFixedSize(392, 231);
    QFont grande = font();
    grande.setPointSize(12);
    grande.setBold(true);
    // Labels given a font are 24 pixels tall and the others 18. All start at x 12 and are 370
    // wide.
    auto rotulo = [this](const QString& nome, const QString& texto, int y, const QFont* f) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        if (f)
            l->setFont(*f);
        l->setGeometry(12, y, 370, f ? 24 : 18);
        return l;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Erro ao Conectar com o servidor"), 10, &grande);
    rotulo(QStringLiteral("Label2"), QStringLiteral("IP do servidor : ") + ipServidor, 40, &grande);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Verificar se o computador esta conectado a rede local "), 78,
           nullptr);
    rotulo(QStringLiteral("Label4"), QStringLiteral("Se esse computador for o servidor click em Conectar"), 100,
           nullptr);
    auto* l5 = rotulo(QStringLiteral("Label5"),
                      QStringLiteral("Se for um terminal aborte e verifique as conexão /hub e tente novamente"), 122,
                      nullptr);
    // The longest text wraps onto two lines, so its height grows to 36.
    l5->setWordWrap(true);
    l5->setFixedHeight(36);
    BitBtn1 = new QPushButton(QStringLiteral("Abortar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(40, 180, 120, 32);
    BitBtn2 = new QPushButton(QStringLiteral("Conectar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(232, 180, 120, 32);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());
    ui::NomeAcessivel(BitBtn2, BitBtn2->text());
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        m_abortou = true;
        reject();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}
