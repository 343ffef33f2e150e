// libpq, loaded the first time the program speaks to a server rather than
// as the program starts. Linked, it and the fourteen libraries it needs
// (Kerberos, LDAP, TLS) are mapped and bound before main() on every start,
// the embedded database's too: some 13 million instructions in the loader,
// 4 to 7 ms before the log-in window. Each of libpq's functions the program
// and its tools call is defined here under libpq's own name and hands on
// to libpq's, found the first time it is called.

#include <QtGlobal>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

// The handle is a function-local static, so the load runs once even when two threads, such as the
// main one and HolderWatch's, make their first libpq call together. It is never closed, because
// each wrapper below keeps a pointer into the library for the rest of the process.
void* libpq() {
  static void* const handle = [] {
    // RTLD_NOW binds all symbols here, so an unresolved one fails at this point and not in the
    // middle of a later call. RTLD_LOCAL keeps libpq's names from resolving symbols of libraries
    // loaded afterwards.
    void* h = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    // The program cannot speak to a server without it; the package that
    // installs the program installs it (libpq5).
    if (!h) qFatal("The PostgreSQL client library could not be loaded: %s", ::dlerror());
    return h;
  }();
  return handle;
}

// Function is taken from the header's declaration through LATE, so the pointer has the type the
// program was compiled with; nothing compares it with the loaded library.
template <class Function>
Function resolved(const char* name) {
  // The search goes through libpq's own handle. A global search for "PQstatus" could find the
  // wrapper of that name defined below, which would then call itself without end. A missing name
  // ends the program at the first call of that function, not at load.
  void* found = ::dlsym(libpq(), name);
  if (!found) qFatal("The PostgreSQL client library has no %s: %s", name, ::dlerror());
  return reinterpret_cast<Function>(found);
}

}  // namespace

// libpq's own function of that name, found once.
#define LATE(name) static const auto real = resolved<decltype(&::name)>(#name)

extern "C" {

// Here LATE becomes a static `real`, set by resolved<decltype(&::PQstatus)>("PQstatus"). The first
// call looks the name up, and later ones go straight through the pointer. The other wrappers work
// the same way, so whichever is called first loads the library. The signature must match
// libpq-fe.h, or the extern "C" definition conflicts with its declaration.
ConnStatusType PQstatus(const PGconn* conn) {
  LATE(PQstatus);
  return real(conn);
}

ExecStatusType PQresultStatus(const PGresult* res) {
  LATE(PQresultStatus);
  return real(res);
}

Oid PQftype(const PGresult* res, int field_num) {
  LATE(PQftype);
  return real(res, field_num);
}

PGVerbosity PQsetErrorVerbosity(PGconn* conn, PGVerbosity verbosity) {
  LATE(PQsetErrorVerbosity);
  return real(conn, verbosity);
}

// The object returned is libpq's and goes back through PQfreeCancel.
PGcancel* PQgetCancel(PGconn* conn) {
  LATE(PQgetCancel);
  return real(conn);
}

PGconn* PQconnectStartParams(const char* const* keywords, const char* const* values, int expand_dbname) {
  LATE(PQconnectStartParams);
  return real(keywords, values, expand_dbname);
}

PGresult* PQexec(PGconn* conn, const char* query) {
  LATE(PQexec);
  return real(conn, query);
}

PGresult* PQexecParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes, const char* const* paramValues,
                       const int* paramLengths, const int* paramFormats, int resultFormat) {
  LATE(PQexecParams);
  return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

PGresult* PQexecPrepared(PGconn* conn, const char* stmtName, int nParams, const char* const* paramValues, const int* paramLengths,
                         const int* paramFormats, int resultFormat) {
  LATE(PQexecPrepared);
  return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

PGresult* PQgetResult(PGconn* conn) {
  LATE(PQgetResult);
  return real(conn);
}

PGresult* PQprepare(PGconn* conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes) {
  LATE(PQprepare);
  return real(conn, stmtName, query, nParams, paramTypes);
}

// The array returned is released with PQconninfoFree, as are those of PQconninfo and
// PQconninfoParse.
PQconninfoOption* PQconndefaults() {
  LATE(PQconndefaults);
  return real();
}

PQconninfoOption* PQconninfo(PGconn* conn) {
  LATE(PQconninfo);
  return real(conn);
}

// A message left in errmsg is allocated by libpq and released with PQfreemem.
PQconninfoOption* PQconninfoParse(const char* conninfo, char** errmsg) {
  LATE(PQconninfoParse);
  return real(conninfo, errmsg);
}

// The callback is handed on unwrapped, so libpq calls the program's function directly. The
// processor set before is returned.
PQnoticeProcessor PQsetNoticeProcessor(PGconn* conn, PQnoticeProcessor proc, void* arg) {
  LATE(PQsetNoticeProcessor);
  return real(conn, proc, arg);
}

PostgresPollingStatusType PQconnectPoll(PGconn* conn) {
  LATE(PQconnectPoll);
  return real(conn);
}

char* PQcmdTuples(PGresult* res) {
  LATE(PQcmdTuples);
  return real(res);
}

char* PQerrorMessage(const PGconn* conn) {
  LATE(PQerrorMessage);
  return real(conn);
}

char* PQfname(const PGresult* res, int field_num) {
  LATE(PQfname);
  return real(res, field_num);
}

// The text belongs to the result and lasts until PQclear, which is why seenFor() copies it into a
// QString first.
char* PQgetvalue(const PGresult* res, int tup_num, int field_num) {
  LATE(PQgetvalue);
  return real(res, tup_num, field_num);
}

char* PQhost(const PGconn* conn) {
  LATE(PQhost);
  return real(conn);
}

char* PQresultErrorField(const PGresult* res, int fieldcode) {
  LATE(PQresultErrorField);
  return real(res, fieldcode);
}

const char* PQparameterStatus(const PGconn* conn, const char* paramName) {
  LATE(PQparameterStatus);
  return real(conn, paramName);
}

int PQbackendPID(const PGconn* conn) {
  LATE(PQbackendPID);
  return real(conn);
}

int PQcancel(PGcancel* cancel, char* errbuf, int errbufsize) {
  LATE(PQcancel);
  return real(cancel, errbuf, errbufsize);
}

int PQconnectionNeedsPassword(const PGconn* conn) {
  LATE(PQconnectionNeedsPassword);
  return real(conn);
}

int PQconsumeInput(PGconn* conn) {
  LATE(PQconsumeInput);
  return real(conn);
}

int PQenterPipelineMode(PGconn* conn) {
  LATE(PQenterPipelineMode);
  return real(conn);
}

int PQexitPipelineMode(PGconn* conn) {
  LATE(PQexitPipelineMode);
  return real(conn);
}

// seenFor() calls this from the watch's thread; the static inside LATE is initialised safely
// across threads.
int PQflush(PGconn* conn) {
  LATE(PQflush);
  return real(conn);
}

int PQfnumber(const PGresult* res, const char* field_name) {
  LATE(PQfnumber);
  return real(res, field_name);
}

int PQgetisnull(const PGresult* res, int tup_num, int field_num) {
  LATE(PQgetisnull);
  return real(res, tup_num, field_num);
}

int PQgetlength(const PGresult* res, int tup_num, int field_num) {
  LATE(PQgetlength);
  return real(res, tup_num, field_num);
}

int PQisBusy(PGconn* conn) {
  LATE(PQisBusy);
  return real(conn);
}

int PQnfields(const PGresult* res) {
  LATE(PQnfields);
  return real(res);
}

int PQntuples(const PGresult* res) {
  LATE(PQntuples);
  return real(res);
}

int PQpipelineSync(PGconn* conn) {
  LATE(PQpipelineSync);
  return real(conn);
}

int PQsendPrepare(PGconn* conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes) {
  LATE(PQsendPrepare);
  return real(conn, stmtName, query, nParams, paramTypes);
}

int PQsendQuery(PGconn* conn, const char* query) {
  LATE(PQsendQuery);
  return real(conn, query);
}

// Null arrays pass through unchanged: seenFor() gives no types, lengths or formats, which leaves
// the types to the server and sends the values as text.
int PQsendQueryParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes, const char* const* paramValues,
                      const int* paramLengths, const int* paramFormats, int resultFormat) {
  LATE(PQsendQueryParams);
  return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

int PQsendQueryPrepared(PGconn* conn, const char* stmtName, int nParams, const char* const* paramValues, const int* paramLengths,
                        const int* paramFormats, int resultFormat) {
  LATE(PQsendQueryPrepared);
  return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

// Takes effect only straight after a send and before its first PQgetResult; the wrapper hands back
// libpq's 0 when it is refused.
int PQsetSingleRowMode(PGconn* conn) {
  LATE(PQsetSingleRowMode);
  return real(conn);
}

int PQsetnonblocking(PGconn* conn, int arg) {
  LATE(PQsetnonblocking);
  return real(conn, arg);
}

int PQsocket(const PGconn* conn) {
  LATE(PQsocket);
  return real(conn);
}

// The length comes back through retbuflen because the bytes may contain zeros. The buffer is
// released with PQfreemem.
unsigned char* PQunescapeBytea(const unsigned char* strtext, size_t* retbuflen) {
  LATE(PQunescapeBytea);
  return real(strtext, retbuflen);
}

void PQclear(PGresult* res) {
  LATE(PQclear);
  real(res);
}

void PQconninfoFree(PQconninfoOption* connOptions) {
  LATE(PQconninfoFree);
  real(connOptions);
}

// A null connection is handed on too, and libpq ignores it. HolderWatch::run() relies on this when
// it ends without having opened a session; if no other libpq call came earlier, this one loads the
// library.
void PQfinish(PGconn* conn) {
  LATE(PQfinish);
  real(conn);
}

void PQfreeCancel(PGcancel* cancel) {
  LATE(PQfreeCancel);
  real(cancel);
}

// For memory libpq allocated and handed over, such as the buffer of PQunescapeBytea; results,
// connections and option arrays have their own release functions above.
void PQfreemem(void* ptr) {
  LATE(PQfreemem);
  real(ptr);
}

}  // extern "C"
#undef LATE
