#pragma once
// Senhas dos usuários: guardadas como hash argon2id (libsodium) da senha em maiúsculas (a–z) e sem
// brancos nas pontas. Senhas gravadas como texto, de antes do hash, ainda conferem.
#include <QString>

namespace senha {

QString Normaliza(const QString& senha);            // maiúsculas a–z, sem brancos nas pontas
QString Hash(const QString& senha);                 // hash com sal próprio, no formato do libsodium
bool EhHash(const QString& armazenada);             // tem o prefixo do hash
bool Confere(const QString& digitada, const QString& armazenada);
// Uma linha de usuário confere com o nome e a senha digitados: o NOME guardado, em maiúsculas (a–z) e sem
// brancos nas pontas, é o nome digitado sem brancos nas pontas, e a senha confere.
bool UsuarioConfere(const QString& nomeGuardado, const QString& senhaGuardada, const QString& nomeDigitado,
                    const QString& senhaDigitada);

} // namespace senha
