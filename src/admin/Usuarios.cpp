/*
 * Keeps two rules on TARQUEN rows: a saved user must have a password, and the only user whose
 * stored MASTER is S can neither lose that flag nor be deleted. The master checks query the rows
 * as stored, not the row being edited, and every refusal throws db::Recusa.
 */
#include "Usuarios.h"

#include "common/Senha.h"
#include "db/Erros.h"

namespace usuarios {

namespace {
const QString kCampoSenha = QStringLiteral("SENHA");

// Trims and upper-cases first, matching the UPPER(TRIM(MASTER)) test in the SQL below, so ' s'
// counts as master.
bool ehMaster(const QVariant& v)
{
    return v.toString().trimmed().toUpper() == QLatin1String("S");
}
} // namespace

bool EhUltimoMaster(const QSqlDatabase& banco, const QVariant& id)
{
    // A row not yet saved has no ID and cannot be a stored master.
    if (id.isNull())
        return false;
    const QVariant guardado = db::ValorUnico(banco, QStringLiteral("SELECT MASTER FROM TARQUEN WHERE ID = ?"), {id});
    return ehMaster(guardado) &&
           db::ValorUnico(
               banco, QStringLiteral("SELECT COUNT(*) FROM TARQUEN WHERE ID <> ? AND UPPER(TRIM(MASTER)) = 'S'"), {id})
                   .toInt() == 0;
}

void PreparaGravacao(db::Dataset& tabela, const QString& senhaDigitada)
{
    if (!ehMaster(tabela.valor(QStringLiteral("MASTER"))) &&
        EhUltimoMaster(tabela.banco(), tabela.valor(QStringLiteral("ID"))))
        throw db::Recusa(QStringLiteral("Não é possível tirar o tipo MASTER do último usuário MASTER.\r"
                                        "O sistema precisa de ao menos uma senha do tipo MASTER."));
    // A typed password replaces the stored one; only when none is typed must the stored value be
    // non-empty.
    if (!senha::Vazia(senhaDigitada)) {
        tabela.defineValor(kCampoSenha, senha::HashParaColuna(senhaDigitada, tabela.campo(kCampoSenha).largura));
        return;
    }
    if (senha::Vazia(tabela.texto(kCampoSenha)))
        throw db::Recusa(QStringLiteral("Informe a senha do usuário."));
}

void ConfereExclusao(db::Dataset& tabela)
{
    if (tabela.estado() != db::Registros::Inserindo &&
        EhUltimoMaster(tabela.banco(), tabela.valor(QStringLiteral("ID"))))
        throw db::Recusa(QStringLiteral("Não é possível excluir o último usuário MASTER.\r"
                                        "O sistema precisa de ao menos uma senha do tipo MASTER."));
}

} // namespace usuarios
