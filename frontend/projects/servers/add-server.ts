// The add-server form: its starting values, the order of its checks and the body it posts.

export interface ServerForm {
  host: string;
  port: string;
  user: string;
  name: string;
  /** Also the passphrase of an encrypted private key. */
  password: string;
  privateKey: string;
}

export const EMPTY_FORM: Readonly<ServerForm> = { host: "", port: "22", user: "root", name: "", password: "", privateKey: "" };

/** The first thing missing from the form, or null when it can be sent. */
export function formProblem(form: ServerForm): string | null {
  if (form.host.trim() === "") return "请填写 IP / 域名";
  if (form.password === "" && form.privateKey.trim() === "") return "请填写密码或私钥";
  return null;
}

/** The port as a number; 22 when the text is no number or gives 0. */
export function portNumber(text: string): number {
  const port = Number(text);
  return Number.isFinite(port) && port !== 0 ? port : 22;
}

/** The POST /api/servers body. The key is sent as pasted: its final newline matters to SSH. */
export function serverBody(form: ServerForm) {
  return {
    name: form.name.trim(),
    host: form.host.trim(),
    port: portNumber(form.port.trim()),
    user: form.user.trim(),
    password: form.password,
    privateKey: form.privateKey,
  };
}
