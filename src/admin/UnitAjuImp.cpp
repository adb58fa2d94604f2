/*
 * A fixed-size dialog that shows read-only help on setting the printer port, either a local port
 * or a shared network printer, with one button that closes it by accepting.
 */
#include "UnitAjuImp.h"

#include "ui/Edicao.h"
#include "ui/Montagem.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const char* const kTexto =
    "Porta de comunicação da impressora\n"
    "\n"
    "Informe onde está a impressora principal deste computador.\n"
    "\n"
    "Impressora ligada neste computador: informe a porta local em que ela está ligada, por exemplo LPT1.\n"
    "\n"
    "Impressora compartilhada por outro computador da rede: informe duas barras invertidas, o nome do "
    "computador, uma barra invertida e o nome do compartilhamento da impressora, por exemplo:\n"
    "\\\\SERVIDOR\\EPSON\n"
    "\n"
    "Depois escolha o tipo de impressora (Matricial ou Jato de tinta) e clique em Confirmar.";
} // namespace

TFormAjuImp::TFormAjuImp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAjuImp"));
    setWindowTitle(QStringLiteral("Ajuda na Configuração da Impressora"));
    setFixedSize(440, 300);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 10, 420, 234);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setPlainText(QString::fromUtf8(kTexto));
    // The text box takes the window title as its accessible name.
    ui::NomeAcessivel(Memo1, windowTitle());
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Retornar"), 320, 254, 110, 34);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
