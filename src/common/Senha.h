#pragma once
// Senhas dos usuários: guardadas como hash argon2id (libsodium) da senha em maiúsculas (a–z) e sem
// brancos nas pontas. Senhas gravadas como texto, de antes do hash, ainda conferem.
#include <QString>

namespace senha {

QString Normaliza(const QString& senha);            // maiúsculas a–z, sem brancos nas pontas
QString Hash(const QString& senha);                 // hash com sal próprio, no formato do libsodium
bool EhHash(const QString& armazenada);             // tem o prefixo do hash
bool Confere(const QString& digitada, const QString& armazenada);

} // namespace senha
