declare module "virtual:sandbox-runtime" {
  /** The widget runtime as one classic script's text. */
  const text: string;
  export default text;
}
