/*
 * Hashes and checks user passwords in libsodium's argon2id string format. Before hashing or
 * verifying, each password is trimmed and its a–z letters are uppercased. Confere chooses how to
 * compare by looking at the stored value: one with the argon2id prefix is verified by libsodium,
 * and anything else is compared as plain text. AbreUsuarios opens the user table, and
 * VisitaQueConferem walks it and calls a callback for each row whose name and password match.
 */
#include "Senha.h"

#include "UnitBiblioteca.h"
#include "db/Erros.h"
#include "ui/Interacao.h"

#include <sodium.h>

namespace senha {

namespace {
const char kPrefixo[] = "$argon2id$";

void Inicia()
{
    // sodium_init runs on the first call only. The static keeps its result, so a failed start
    // makes every later call throw as well.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw db::Erro(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia"));
}
} // namespace

QString Normaliza(const QString& s) { return MaiusculasAZ(s.trimmed()); }

QString Hash(const QString& s)
{
    Inicia();
    const QByteArray texto = Normaliza(s).toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    // The output string carries its own random salt and parameters. Because of this, two hashes of
    // the same password differ, and verifying needs nothing but the string.
    if (crypto_pwhash_str(saida, texto.constData(), static_cast<unsigned long long>(texto.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::Erro(QStringLiteral("Memória insuficiente para calcular o hash da senha"));
    return QString::fromLatin1(saida);
}

QString HashParaColuna(const QString& s, int largura)
{
    QString hash = Hash(s);
    // A largura of zero or less means no limit and skips the check.
    if (largura > 0 && hash.size() > largura)
        throw db::Recusa(QStringLiteral("A senha não foi gravada: o campo SENHA do banco de dados guarda só %1 "
                                        "caracteres e a senha protegida precisa de %2.\r"
                                        "Atualize o banco de dados (quorvel-banco atualizar) e grave a senha "
                                        "de novo.")
                             .arg(largura)
                             .arg(hash.size()));
    return hash;
}

bool EhHash(const QString& armazenada) { return armazenada.trimmed().startsWith(QLatin1String(kPrefixo)); }

bool Vazia(const QString& armazenada)
{
    return armazenada.trimmed().isEmpty();
}

bool Confere(const QString& digitada, const QString& armazenada)
{
    // Senha vazia não entra, nem guardada nem digitada (um hash da senha vazia, gravado antes, também não).
    if (Vazia(armazenada) || Vazia(digitada))
        return false;
    if (EhHash(armazenada)) {
        Inicia();
        // The stored value is trimmed because the column may hold padding blanks; EhHash trims in
        // the same way.
        const QByteArray hash = armazenada.trimmed().toLatin1();
        const QByteArray texto = Normaliza(digitada).toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), texto.constData(),
                                        static_cast<unsigned long long>(texto.size())) == 0;
    }
    // On the plain-text path only the stored side is uppercased, so the typed text matches only
    // when it is already uppercase: a stored "abc" matches a typed "ABC" but not "abc".
    return MaiusculasAZ(armazenada.trimmed()) == digitada.trimmed();
}

bool UsuarioConfere(const QString& nomeGuardado, const QString& senhaGuardada, const QString& nomeDigitado,
                    const QString& senhaDigitada)
{
    // The name is checked first, so the && skips the costly hash check for rows whose name
    // differs.
    return MaiusculasAZ(nomeGuardado.trimmed()) == nomeDigitado.trimmed() && Confere(senhaDigitada, senhaGuardada);
}

db::Dataset* AbreUsuarios(QObject* dono)
{
    auto* usuarios = new db::Dataset(dono);
    usuarios->defineTabela(QStringLiteral("TARQUEN"));
    usuarios->defineSql(QStringLiteral("SELECT ID, NOME, SENHA, MASTER, CODVEND FROM TARQUEN"));
    try {
        usuarios->abre();
    } catch (const db::Erro& e) {
        interacao().erro(e.texto());
    }
    return usuarios;
}

int VisitaQueConferem(db::Registros& usuarios, const QString& nome, const QString& senha,
                      const std::function<void()>& aCada)
{
    // An inactive dataset counts as zero matches and calls aCada for no row.
    if (!usuarios.ativo())
        return 0;
    int n = 0;
    // The cursor starts at the first row and ends at eof. Each aCada call sees its matching row as
    // the current one.
    for (usuarios.primeiro(); !usuarios.eof(); usuarios.proximo()) {
        if (!UsuarioConfere(usuarios.texto(QStringLiteral("NOME")), usuarios.texto(QStringLiteral("SENHA")), nome,
                            senha))
            continue;
        ++n;
        aCada();
    }
    return n;
}

} // namespace senha
