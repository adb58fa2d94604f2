/*
 * Builds the network setup dialog, where the server address is typed and saved as the first line
 * of the setup file. The field starts with that file's current first line, or with the qget(6)
 * value when the line is blank. Confirmar writes the field and then ends the program, because the
 * address is read only once at startup; Retornar only rejects.
 */
#include "UnitSetuprede.h"

#include "common/ArquivoLinhas.h"
#include "common/Sessao.h"
#include "db/Erros.h"
#include "shell/ClienteServ.h"
#include "shell/Instalacao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormSetupRede::TFormSetupRede(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetupRede"));
    setWindowTitle(QStringLiteral("..::  Setup da Rede::.."));
    setFixedSize(353, 289);

    auto* caixa = new QGroupBox(this);
    caixa->setObjectName(QStringLiteral("GroupBox1"));
    caixa->setGeometry(8, 8, 337, 90);
    auto* titulo = new QLabel(QStringLiteral("Informe o Endereco IP do Servidor"), caixa);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    titulo->setGeometry(12, 10, 310, 20);
    auto* rotulo = new QLabel(QStringLiteral("Endereco IP"), caixa);
    rotulo->setObjectName(QStringLiteral("Label2"));
    rotulo->setGeometry(12, 44, 80, 20);
    Edit1 = new QLineEdit(caixa);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(96, 42, 225, 24);
    rotulo->setBuddy(Edit1);
    ui::NomeAcessivel(Edit1, rotulo->text());

    BitBtn1 = new QPushButton(QStringLiteral("&R-Retornar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(8, 106, 120, 30);
    BitBtn2 = new QPushButton(QStringLiteral("&C-Confirmar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(225, 106, 120, 30);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());
    ui::NomeAcessivel(BitBtn2, BitBtn2->text());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(8, 144, 337, 137);
    // The notes are fixed text in a read-only box; the last two entries add an empty line and a
    // line holding one space.
    Memo1->setPlainText(QStringList{QStringLiteral("=======   SOMENTE NO SERVIDOR  ======="),
                                    QStringLiteral("Se esse computador for o SERVIDOR"),
                                    QStringLiteral("- Não esquecer de instalar o Firebird"),
                                    QStringLiteral("- Abrir a porte no FIREWALL do windows 3050"),
                                    QStringLiteral("- Excluir os arquivos na pasta"),
                                    QStringLiteral("  C:\\tarquen\\quorvel"),
                                    QStringLiteral("    - aliases.conf,  firebird.conf ,  gds32.dll"),
                                    QString(), QStringLiteral(" ")}
                            .join(QLatin1Char('\n')));

    const QString padrao = QString::fromUtf8(qget(6));
    const QString primeira = arquivo::Linha(arquivo::LeLinhas(instalacao::ArquivoSetupRede()), 0);
    // Unlike the startup rule, no six-character minimum applies here, so a short saved line still
    // shows as it is.
    Edit1->setText(!primeira.trimmed().isEmpty() ? primeira : padrao);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFormSetupRede::BitBtn2Click()
{
    try {
        // mkpath creates any missing folders on the way to the file and does nothing when they
        // already exist.
        QDir().mkpath(QFileInfo(instalacao::ArquivoSetupRede()).absolutePath());
        // The text is stored untrimmed; the next startup trims it only to compare its length with
        // six.
        arquivo::GravaLinhas(instalacao::ArquivoSetupRede(), {Edit1->text()});
    } catch (const db::Erro& e) {
        interacao().erro(e.texto());
        return;
    }
    interacao().mensagem(QStringLiteral("** IP do Servidor Gravado com sucesso...\r"
                                        "** O sistema precisa ser reiniciado para reconhecer o novo IP"));
    accept();
    sessao::EncerraPrograma();
}
