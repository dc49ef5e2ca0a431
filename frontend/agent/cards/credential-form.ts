import type { CredentialForm } from "../types";

export type FormValues = Record<string, string>;

export const initialValues = (form: CredentialForm): FormValues => Object.fromEntries(form.fields.map((f) => [f.name, f.value]));

const SECRET_FIELDS = ["password", "privateKey"];

/** A field that holds a secret: a password or key by its name, a password input or a text area (keys are pasted there). */
const isSecret = (f: { name: string; type: string }) => SECRET_FIELDS.includes(f.name) || f.type === "password" || f.type === "textarea";

/** The values after a send: the secrets emptied (back to the form's own values), the rest kept for a retry. */
export const clearedSecrets = (form: CredentialForm, values: FormValues): FormValues =>
  Object.fromEntries(form.fields.map((f) => [f.name, isSecret(f) ? f.value : (values[f.name] ?? "")]));

/**
 * Why a form cannot be sent yet, or null when it can: the first required field left blank, then,
 * for a form that asks for a password or a private key at all, neither of them filled in.
 */
export function formProblem(form: CredentialForm, values: FormValues): string | null {
  for (const field of form.fields) {
    if (field.required && !(values[field.name] ?? "").trim()) return "请填写" + field.label;
  }
  const secrets = SECRET_FIELDS.filter((name) => form.fields.some((f) => f.name === name));
  if (secrets.length > 0 && !secrets.some((name) => (values[name] ?? "").trim())) return "请填写密码或私钥";
  return null;
}

/** The values as posted: every field of the form, nothing else. */
export const formBody = (form: CredentialForm, values: FormValues) => ({
  requestId: form.requestId,
  values: Object.fromEntries(form.fields.map((f) => [f.name, values[f.name] ?? ""])),
});

/** How a field is laid out and typed in. */
export function fieldKind(type: string): { control: "textarea" | "input"; inputType: "password" | "number" | "text"; autoComplete: string } {
  if (type === "textarea") return { control: "textarea", inputType: "text", autoComplete: "off" };
  if (type === "password") return { control: "input", inputType: "password", autoComplete: "new-password" };
  return { control: "input", inputType: type === "number" ? "number" : "text", autoComplete: "off" };
}

/** A textarea and the host field span both columns of the grid. */
export const spansRow = (field: { name: string; type: string }) => field.type === "textarea" || field.name === "host";
