/*
 * Opens the program's default database connection at startup and provides the helpers that draw
 * IDs from generators and write LOGS. The TLOGON constructor reads the server address and tries
 * the server first. If that fails, it shows TFormErro and falls back to the local file, keeping
 * the last failure text in m_erro. A global pointer exposes the newest instance, and every step
 * checks for a received end signal so no new dialog opens after one.
 */
#include "UnitLogON.h"

#include "UnitErro.h"
#include "UnitVerRede.h"
#include "Encerramento.h"
#include "Esquema.h"
#include "common/Sessao.h"
#include "db/Banco.h"
#include "db/Conversao.h"
#include "shell/Instalacao.h"
#include "ui/Interacao.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {
TLOGON* g_instancia = nullptr;

QString validaGerador(const QString& gerador)
{
    // The name is pasted into the SQL text rather than bound, so only an identifier of 1 to 63
    // letters, digits or underscores gets through. It must start with a letter or underscore.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!nome.match(gerador).hasMatch())
        throw db::Erro(QStringLiteral("Nome de gerador inválido: ") + gerador);
    return gerador;
}
} // namespace

QString TextoDataLog(const QDateTime& quando)
{
    const QString data = quando.date().toString(QStringLiteral("dd/MM/yy"));
    // Only hour, minute and second are tested, so 00:00:00.500 still prints just the date, while
    // 14:30:05 appends " 14:30:05".
    if (quando.time().hour() == 0 && quando.time().minute() == 0 && quando.time().second() == 0)
        return data;
    return data + QLatin1Char(' ') + quando.time().toString(QStringLiteral("HH:mm:ss"));
}

int GeraNovoId(const QString& gerador, const QSqlDatabase& banco)
{
    // GEN_ID with step 1 advances the generator as it reads it. An empty GeraID yields a null, and
    // no ID comes out.
    const QVariant v = db::ValorUnico(
        banco, QStringLiteral("SELECT GEN_ID(") + validaGerador(gerador) + QStringLiteral(",1) AS teste FROM GeraID"));
    if (v.isNull())
        throw db::ErroBanco(QStringLiteral("A tabela GeraID não tem linha para sortear o ID"));
    return v.toInt();
}

int GeraNovoId(const QString& gerador) { return GeraNovoId(gerador, db::Conexao()); }

void GeraNovoId(db::Registros& registros, const QString& gerador, const QSqlDatabase& banco)
{
    registros.defineValor(QStringLiteral("ID"), GeraNovoId(gerador, banco));
}

void GeraNovoId(db::Registros& registros, const QString& gerador)
{
    GeraNovoId(registros, gerador, db::Conexao());
}

void GravaLog(const QString& historico, const QString& usuario, const QSqlDatabase& banco)
{
    // O ID vem do gerador LOGS na própria instrução: uma ida ao banco a menos por linha do log.
    db::Executa(banco,
                QStringLiteral("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) VALUES (GEN_ID(LOGS, 1), ?, ?, ?)"),
                {TextoDataLog(db::Agora()), db::Corta(historico, 40), db::Corta(usuario, 15)});
}

void GravaLog(const QString& historico, const QString& usuario) { GravaLog(historico, usuario, db::Conexao()); }

TLOGON::TLOGON(QObject* parent) : QObject(parent)
{
    // The newest instance replaces any earlier one; the destructor clears the pointer only while
    // it still points here.
    g_instancia = this;
    // Depois de um sinal de fim, nenhum diálogo novo aparece: o que estava aberto já fechou, e a partida para ali.
    const auto fim = [] { return encerramento::SinalRecebido() != 0; };
    const QString problema = instalacao::GaranteConfiguracao();
    if (!problema.isEmpty() && !fim())
        interacao().erro(problema);
    if (fim())
        return;
    sessao::IPServidor = TFormVerRede::DeterminaIPServidor();

    const QString local = instalacao::CaminhoBancoLocal();
    const QString nome =
        NomeBanco(sessao::IPServidor, instalacao::Configuracao(QStringLiteral("caminho_servidor")), local);
    if (tenta(nome))
        return;
    // With a blank address the first attempt already used the local file, so nothing is left to
    // try and the failure stays in m_erro for erroConexao.
    if (sessao::IPServidor.trimmed().isEmpty())
        return; // sem servidor: nada é mostrado aqui
    if (fim())
        return;
    // A razão do servidor (rede, senha, arquivo) não está no diálogo: vai junto com a do arquivo local.
    const QString erroServidor = m_erro;
    TFormErro erro(sessao::IPServidor);
    interacao().executa(erro);
    if (erro.abortou())
        sessao::EncerraPrograma();
    if (fim())
        return;
    // tenta overwrites m_erro, which is why the server's reason was copied first. The combined
    // text reads "Servidor <address>: <reason>", a blank line, then "Este computador: <reason>".
    if (!tenta(local) && !fim()) {
        m_erro = QStringLiteral("Servidor ") + sessao::IPServidor.trimmed() + QStringLiteral(": ") + erroServidor +
                 QStringLiteral("\n\nEste computador: ") + m_erro;
        interacao().erro(m_erro);
    }
}

TLOGON::~TLOGON()
{
    if (g_instancia == this)
        g_instancia = nullptr;
}

TLOGON* TLOGON::instancia() { return g_instancia; }

QString TLOGON::NomeBanco(const QString& ipServidor, const QString& caminhoServidor, const QString& caminhoLocal)
{
    // The address is checked trimmed but joined as given, so an address of only spaces selects the
    // local path. "srv" and "/base.fdb" give "srv:/base.fdb".
    if (ipServidor.trimmed().isEmpty())
        return caminhoLocal;
    return ipServidor + QLatin1Char(':') + caminhoServidor;
}

bool TLOGON::tenta(const QString& nome)
{
    try {
        esquema::Abre(db::NomeConexaoPadrao(), nome, instalacao::Configuracao(QStringLiteral("usuario_banco")),
                      instalacao::Configuracao(QStringLiteral("senha_banco")));
        m_erro.clear();
        return true;
    } catch (const db::Erro& e) {
        m_erro = e.texto();
        return false;
    }
}

QSqlDatabase TLOGON::Logon() const { return db::Conexao(); }

bool TLOGON::conectado() const { return db::Conexao().isOpen(); }

QString TLOGON::nomeBanco() const { return db::Conexao().databaseName(); }
