// Segredos: depois de uma entrada (errada e certa) nenhuma senha fica como texto no banco, e nem a senha do
// usuário nem a do banco aparecem num log, num arquivo de configuração ou numa mensagem.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "app/UnSenha.h"
#include "app/UnitPrincipal.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "shell/Instalacao.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

class TstSegredos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { sessao::Reinicia(); }
    void nenhumaSenhaComoTexto();
};

void TstSegredos::nenhumaSenhaComoTexto()
{
    InteracaoTeste& ui = InteracaoTeste::Instala();
    BancoTeste banco;
    // A instalação guarda a senha do banco no seu quorvel.conf, e o programa a lê de lá (sem a variável que a
    // sobrepõe): ele é o único arquivo que pode tê-la.
    const QString senhaBanco = QStringLiteral("Banco#Segredo-8812");
    const QString conf = instalacao::ArquivoConfiguracao();
    {
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("usuario_banco=" + instalacao::Configuracao("usuario_banco").toUtf8() +
                "\nsenha_banco=" + senhaBanco.toUtf8() + "\n");
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const SemVariavel semSenha("QUORVEL_SENHA_BANCO");
    QCOMPARE(instalacao::Configuracao("senha_banco"), senhaBanco);
    TTabela tabela;
    const QString errada = QStringLiteral("Errada#4471"), certa = QStringLiteral("9736");
    int tentativa = 0;
    ui.roteiros["FormProtecao"] = [&](QDialog& d) {
        auto& f = static_cast<TFormProtecao&>(d);
        f.EditNome->setText("TARQUEN");
        f.EditSenha->setText(errada);
        f.BitBtn1->click();
        ++tentativa;
        f.EditSenha->setText(certa);
        f.BitBtn1->click();
        return d.result();
    };
    TForm1 f;
    f.Inicia();
    QCOMPARE(sessao::UsuarioLogado, QStringLiteral("TARQUEN"));
    QVERIFY(tentativa == 1);

    const QStringList segredos{certa, errada, senhaBanco};
    auto contem = [&](const QString& texto, const QStringList& quais) {
        for (const QString& s : quais)
            if (texto.contains(s))
                return s;
        return QString();
    };
    const QStringList senhasDosUsuarios{certa, errada};
    // As senhas dos usuários são hashes.
    QSqlQuery q = db::Executa(banco.banco(), "SELECT SENHA FROM TARQUEN");
    while (q.next()) {
        const QString senha = q.value(0).toString().trimmed();
        QVERIFY2(contem(senha, segredos).isEmpty() && senha.size() > 20, qPrintable(senha));
    }
    QVERIFY(banco.conta("LOGS") > 0);
    QSqlQuery logs = db::Executa(banco.banco(), "SELECT HISTORICO, USUARIO FROM LOGS");
    while (logs.next())
        QVERIFY2(contem(logs.value(0).toString() + logs.value(1).toString(), segredos).isEmpty(),
                 qPrintable(logs.value(0).toString()));
    for (const QString& t : ui.textos())
        QVERIFY2(contem(t, segredos).isEmpty(), qPrintable(t));
    // Os arquivos da pasta de instalação, fora o próprio banco: a senha do banco só em quorvel.conf (a procura a
    // acha lá), nenhuma senha de usuário em nenhum.
    int arquivos = 0;
    QDirIterator it(banco.pasta(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        if (caminho.endsWith(QLatin1String(".FDB"), Qt::CaseInsensitive))
            continue;
        QFile arq(caminho);
        QVERIFY(arq.open(QIODevice::ReadOnly));
        const QString conteudo = QString::fromUtf8(arq.readAll());
        if (caminho == conf)
            QCOMPARE(contem(conteudo, segredos), senhaBanco);
        else
            QVERIFY2(contem(conteudo, segredos).isEmpty(), qPrintable(caminho));
        QVERIFY2(contem(conteudo, senhasDosUsuarios).isEmpty(), qPrintable(caminho));
        ++arquivos;
    }
    QVERIFY(QFile::exists(conf));
    QCOMPARE(QFile::permissions(conf) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qInfo("%d arquivos de configuração conferidos", arquivos);
}

QUORVEL_TESTE(TstSegredos)
#include "tst_segredos.moc"
